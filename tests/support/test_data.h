#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// Data that the tests of every level share with the desktop and Wine scripts,
// kept as text in tests/support; the build names the folder.
#ifndef NUMERANT_TEST_DATA
#error "the build defines NUMERANT_TEST_DATA as the folder of the shared test data"
#endif

/// The lines of a shared data file that are neither empty nor comments;
/// throws if the file cannot be read.
inline std::vector<std::string> TestDataLines(const std::string& name) {
    const std::string path = std::string(NUMERANT_TEST_DATA) + "/" + name;
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}
