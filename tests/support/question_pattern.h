#pragma once

#include <regex>

#include "test_data.h"

/// The question as the label shows it (question_pattern.txt): the number,
/// the base it is written in and the base to answer in are groups 1 to 3.
inline const std::regex& QuestionPattern() {
    static const std::regex pattern(TestDataLines("question_pattern.txt").at(0),
                                    std::regex::extended);
    return pattern;
}
