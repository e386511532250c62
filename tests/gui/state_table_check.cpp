/*
 * Reads the visible state of the quiz window into a Screen and checks it against the rules that
 * every state must keep. CheckStateTable starts from Observe, compares the check marks with the
 * generator's pool and the field's state with the Enter button and the verdict, then takes the
 * question label apart and computes its number without the generator's help. Both take the window
 * as const, so a check between two actions does not disturb the run.
 */
#include "state_table_check.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <string>

#include "base_digits.h"
#include "question_pattern.h"

namespace {

// `text` as the canonical digits of a number in `base` (capitals, no sign, no
// leading zero), or nothing if it is not written that way. Read apart from
// the engine, which wrote both the question and the expected answer.
std::optional<int> ParseCanonical(const std::string& text, int base) {
    // Eight digits are the length of 255 in base 2, 11111111. A lone "0" passes here; the range
    // check in CheckStateTable turns it down.
    if (text.empty() || text.size() > 8 || (text[0] == '0' && text.size() > 1)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        const int digit = DigitValue(static_cast<unsigned char>(c));
        if (digit >= base) {
            return std::nullopt;
        }
        // "1F" in base 16 gives 1, then 1 * 16 + 15 = 31.
        value = value * base + digit;
    }
    return value;
}

}  // namespace

Screen Observe(const QuizWindow& window) {
    Screen screen;
    for (unsigned i = 0; i < kCategoryCount; ++i) {
        screen.checked[i] = window.m_categoryList->IsChecked(i);
    }
    screen.asking = window.m_answerText->IsEnabled();
    screen.answer = window.m_answerText->GetValue();
    screen.verdict = window.m_resultLabel->GetLabel();
    screen.question = window.m_questionLabel->GetLabel();
    return screen;
}

void CheckStateTable(const QuizWindow& window, const std::vector<numerant::BasePair>* drawnFrom) {
    const Screen seen = Observe(window);
    const auto& generator = window.m_generator;
    std::vector<unsigned> checked;
    // Indices are collected in ascending order, and the pool comparison below depends on order.
    for (unsigned i = 0; i < kCategoryCount; ++i) {
        if (seen.checked[i]) {
            checked.push_back(i);
        }
    }
    EXPECT_EQ(window.m_nextButton->IsEnabled(), !checked.empty());
    EXPECT_EQ(generator.m_pool, PoolOfCategories(checked));

    if (seen.asking) {
        EXPECT_TRUE(seen.verdict.empty());
        EXPECT_EQ(window.m_enterButton->IsEnabled(), ReadsAsText(seen.answer))
            << "Enter with the answer " << Shown(seen.answer);
    } else {
        EXPECT_FALSE(window.m_enterButton->IsEnabled());
        // Which answer was given is not known here, so either verdict will do, as long as it fits
        // the current question.
        EXPECT_TRUE(seen.verdict == GUIFrame::Verdict(true, generator.m_expectedAnswer) ||
                    seen.verdict == GUIFrame::Verdict(false, generator.m_expectedAnswer))
            << seen.verdict;
    }

    std::smatch parts;
    const std::string question = seen.question.ToStdString();
    // The groups read below exist only after a match, so a mismatch must end the function here.
    ASSERT_TRUE(std::regex_match(question, parts, QuestionPattern())) << question;
    const int from = std::stoi(parts[2]);
    const int to = std::stoi(parts[3]);
    ASSERT_TRUE(from >= 2 && from <= 36 && to >= 2 && to <= 36 && from != to) << question;
    const std::optional<int> shown = ParseCanonical(parts[1], from);
    ASSERT_TRUE(shown && *shown >= 1 && *shown <= 255) << question;
    // An answer that is not canonical parses to nothing, which never equals the number shown.
    EXPECT_EQ(ParseCanonical(generator.m_expectedAnswer, to), shown)
        << question << " expects " << generator.m_expectedAnswer;
    EXPECT_EQ(to, generator.m_toBase) << question;
    // Only a fresh question is compared with its pool: categories changed later rebuild the pool
    // and leave the question standing.
    if (drawnFrom != nullptr) {
        EXPECT_NE(std::find(drawnFrom->begin(), drawnFrom->end(), numerant::BasePair{from, to}),
                  drawnFrom->end())
            << question << " was drawn from a pool without its pair";
    }
}
