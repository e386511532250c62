#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_data.h"

/// One round of the keyboard tests, as keyboard_round.tsv describes it; the
/// desktop and Wine tests read the same table.
struct KeyboardRound {
    std::string checked;  ///< "defaults" or "none"
    std::string answer;   ///< "right" or "wrong"
    std::string verdict;  ///< with "{answer}" for the right answer; held to GUIFrame::Verdict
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

/// The rows of keyboard_round.tsv, in order; throws if one is malformed.
inline std::vector<KeyboardRound> ReadKeyboardRounds() {
    std::vector<KeyboardRound> rounds;
    for (const std::string& line : TestDataLines("keyboard_round.tsv")) {
        std::istringstream fields(line);
        KeyboardRound round;
        for (std::string* field :
             {&round.checked, &round.answer, &round.verdict, &round.focus, &round.then}) {
            if (!std::getline(fields, *field, '\t') || field->empty()) {
                throw std::runtime_error("keyboard_round.tsv: a row needs five fields: " + line);
            }
        }
        rounds.push_back(round);
    }
    return rounds;
}
