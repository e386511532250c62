#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

/// One round of the keyboard tests, as keyboard_round.tsv describes it; the
/// desktop and Wine tests read the same table.
struct KeyboardRound {
    std::string checked;  ///< "defaults" or "none"
    std::string answer;   ///< "right" or "wrong"
    std::string verdict;  ///< with "{answer}" for the right answer
    std::string focus;    ///< "next" or "list"
    std::string then;     ///< "Return", "space" or "-"

    std::string VerdictFor(const std::string& rightAnswer) const {
        std::string text = verdict;
        const std::string::size_type at = text.find("{answer}");
        if (at != std::string::npos) {
            text.replace(at, std::string("{answer}").size(), rightAnswer);
        }
        return text;
    }
};

/// The rows of the table at `path` (NUMERANT_KEYBOARD_ROUND in the tests'
/// build), in order; throws if it cannot be read or a row is malformed.
inline std::vector<KeyboardRound> ReadKeyboardRounds(const std::string& path) {
    std::ifstream table(path);
    if (!table) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<KeyboardRound> rounds;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        KeyboardRound round;
        for (std::string* field :
             {&round.checked, &round.answer, &round.verdict, &round.focus, &round.then}) {
            if (!std::getline(fields, *field, '\t') || field->empty()) {
                throw std::runtime_error(path + ": a row needs five fields: " + line);
            }
        }
        rounds.push_back(round);
    }
    return rounds;
}
