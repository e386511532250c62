#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_data.h"

/// One fact of window_facts.tsv, which the desktop and Wine tests read too;
/// throws if the file does not have it.
inline std::string WindowFact(const std::string& name) {
    for (const std::string& line : TestDataLines("window_facts.tsv")) {
        const std::string::size_type tab = line.find('\t');
        if (tab != std::string::npos && line.compare(0, tab, name) == 0 && tab == name.size()) {
            return line.substr(tab + 1);
        }
    }
    throw std::runtime_error("window_facts.tsv has no fact " + name);
}

inline int WindowFactNumber(const std::string& name) {
    return std::stoi(WindowFact(name));
}

/// A fact that is a list of words separated by spaces.
inline std::vector<std::string> WindowFactWords(const std::string& name) {
    std::istringstream words(WindowFact(name));
    std::vector<std::string> list;
    for (std::string word; words >> word;) {
        list.push_back(word);
    }
    return list;
}
