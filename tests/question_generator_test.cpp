/*
 * Checks how numbers are written in bases 2 to 36 and how questions are drawn from a pool of base
 * pairs. The digit tests compare known texts and read digits back with DigitValue, which is
 * independent of the engine. The question tests fill m_pool, call NextQuestion and then read the
 * bases, shown number and expected answer that it leaves in the generator. Two of them copy
 * m_random first and repeat the draws by hand, so the order and number of draws are held fixed as
 * well as the results.
 */
#include "question_generator.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <set>
#include <string>

#include "base_digits.h"
#include "base_pair_printer.h"
#include "conversion_categories.h"
#include "same_future_draws.h"

namespace numerant {
namespace {

struct Written {
    std::int32_t value;
    std::int32_t base;
    const char* text;
};

TEST(ToBaseStringTest, WritesCapitalDigitsMostSignificantFirst) {
    // The values sit where the writing changes: 35 is the last single digit of base 36, 36 the
    // first to need two, and 255 is 7 * 36 + 3, hence "73".
    for (const Written& known :
         {Written{0, 2, "0"}, Written{5, 2, "101"}, Written{255, 2, "11111111"},
          Written{255, 8, "377"}, Written{255, 10, "255"}, Written{255, 16, "FF"},
          Written{10, 16, "A"}, Written{35, 36, "Z"}, Written{36, 36, "10"}, Written{255, 36, "73"},
          Written{INT32_MAX, 36, "ZIK0ZJ"}}) {
        EXPECT_EQ(ToBaseString(known.value, known.base), known.text)
            << known.value << " in base " << known.base;
    }
}

TEST(ToBaseStringTest, RejectsNegativeValuesAndBasesOutsideTwoToThirtySix) {
    // Base 10 is valid, so only the negative value can cause the throw; below, the value 10 is
    // valid and only the base can.
    EXPECT_THROW(ToBaseString(-1, 10), std::invalid_argument);
    EXPECT_THROW(ToBaseString(INT32_MIN, 10), std::invalid_argument);
    for (const std::int32_t base : {INT32_MIN, -2, 0, 1, 37, INT32_MAX}) {
        EXPECT_THROW(ToBaseString(10, base), std::invalid_argument) << "base " << base;
        EXPECT_THROW(DigitsOfBase(base), std::invalid_argument) << "base " << base;
    }
}

// The window's answer field admits these and their small letters alone, so
// each base needs every one of its digits, in capitals, and nothing more.
TEST(DigitsOfBaseTest, AreEachBasesDigitsInCapitalsFromTheSmallest) {
    for (std::int32_t base = kMinBase; base <= kMaxBase; ++base) {
        const std::string digits = DigitsOfBase(base);
        ASSERT_EQ(digits.size(), static_cast<std::size_t>(base)) << "base " << base;
        for (std::size_t value = 0; value < digits.size(); ++value) {
            // A small letter would give kNotADigit, 36, which no index here reaches, so it fails
            // too.
            EXPECT_EQ(DigitValue(static_cast<unsigned char>(digits[value])),
                      static_cast<int>(value))
                << "digit " << value << " of base " << base << " is '" << digits[value] << "'";
        }
    }
}

// GoogleTest builds a new fixture for each test, so the pool must be filled before NextQuestion,
// which throws on an empty one.
class QuestionGeneratorTest : public testing::Test {
protected:
    // Draws until the expected answer appears; n is uniform over 255 values,
    // so a few thousand draws find any of them.
    std::string DrawUntilAnswer(const std::string& answer) {
        for (int i = 0; i < 20000; ++i) {
            std::string question = m_generator.NextQuestion();
            if (m_generator.m_expectedAnswer == answer) {
                return question;
            }
        }
        // ASSERT macros cannot be used in a function that returns a value, so this records the
        // failure and the empty text then fails the caller's comparison.
        ADD_FAILURE() << "never drew the answer " << answer;
        return {};
    }

    QuestionGenerator m_generator;
};

TEST_F(QuestionGeneratorTest, QuestionTextShowsTheNumberAndDecimalBases) {
    struct Example {
        BasePair pair;
        const char* answer;
        const char* question;
    };
    for (const Example& example : {Example{{16, 10}, "255", "FF (base 16 -> base 10)"},
                                   Example{{10, 2}, "101", "5 (base 10 -> base 2)"},
                                   Example{{2, 36}, "73", "11111111 (base 2 -> base 36)"},
                                   Example{{36, 10}, "35", "Z (base 36 -> base 10)"}}) {
        // With a single pair the answer determines the number: for 10 to 2, "101" can only come
        // from 5.
        m_generator.m_pool = {example.pair};
        EXPECT_EQ(DrawUntilAnswer(example.answer), example.question);
        EXPECT_EQ(m_generator.m_fromBase, example.pair.from);
        EXPECT_EQ(m_generator.m_toBase, example.pair.to);
    }
}

TEST_F(QuestionGeneratorTest, OnePairPoolDrawsOnlyTheNumber) {
    m_generator.m_pool = {{8, 16}};
    RandomSource replay = m_generator.m_random;
    for (int i = 0; i < 50; ++i) {
        const std::int32_t number = replay.Uniform(1, 255);
        EXPECT_EQ(m_generator.NextQuestion(),
                  fmt::format("{} (base 8 -> base 16)", ToBaseString(number, 8)));
        EXPECT_EQ(m_generator.m_expectedAnswer, ToBaseString(number, 16));
    }
    // An extra draw for the pair, though there is no choice to make, would leave the generator
    // ahead of the replay.
    EXPECT_TRUE(SameFutureDraws(replay, m_generator.m_random));
}

TEST_F(QuestionGeneratorTest, LargerPoolDrawsTheNumberFirstThenThePair) {
    for (const auto& category : kConversionCategories) {
        AppendCategoryPairs(m_generator, category);
    }
    RandomSource replay = m_generator.m_random;
    for (int i = 0; i < 50; ++i) {
        const std::int32_t number = replay.Uniform(1, 255);
        // Uniform includes both ends, so the last index is the size less one.
        const BasePair pair = m_generator.m_pool[static_cast<std::size_t>(
            replay.Uniform(0, static_cast<std::int32_t>(m_generator.m_pool.size()) - 1))];
        EXPECT_EQ(m_generator.NextQuestion(),
                  fmt::format("{} (base {} -> base {})", ToBaseString(number, pair.from), pair.from,
                              pair.to));
        EXPECT_EQ(m_generator.m_expectedAnswer, ToBaseString(number, pair.to));
    }
    EXPECT_TRUE(SameFutureDraws(replay, m_generator.m_random));
}

// Only digits of the base, letters in capitals.
bool WrittenInBase(const std::string& text, std::int32_t base) {
    // Anything that is not a capital digit counts as 36 and fails in every base up to 36. An empty
    // text passes.
    return std::all_of(text.begin(), text.end(),
                       [base](char c) { return DigitValue(static_cast<unsigned char>(c)) < base; });
}

TEST_F(QuestionGeneratorTest, EveryQuestionWritesOneNumberInBothBasesOfAPoolPair) {
    m_generator.m_pool = {{2, 36}, {36, 2}, {16, 10}, {3, 35}};
    std::set<std::int32_t> numbers;
    for (int i = 0; i < 5000; ++i) {
        m_generator.NextQuestion();
        const std::string& shown = m_generator.m_shownNumber;
        const std::string& expected = m_generator.m_expectedAnswer;
        ASSERT_TRUE(WrittenInBase(shown, m_generator.m_fromBase)) << shown;
        ASSERT_TRUE(WrittenInBase(expected, m_generator.m_toBase)) << expected;
        // Numbers start at 1, so a leading zero is always padding, which stol below would accept
        // unnoticed.
        ASSERT_NE(shown[0], '0');
        ASSERT_NE(expected[0], '0');
        const long number = std::stol(shown, nullptr, m_generator.m_fromBase);
        ASSERT_EQ(std::stol(expected, nullptr, m_generator.m_toBase), number);
        ASSERT_NE(std::find(m_generator.m_pool.begin(), m_generator.m_pool.end(),
                            BasePair{m_generator.m_fromBase, m_generator.m_toBase}),
                  m_generator.m_pool.end());
        numbers.insert(static_cast<std::int32_t>(number));
    }
    // 255 different whole numbers with least 1 and greatest 255 leave no gap. Missing one by
    // chance in 5000 uniform draws is less likely than one in a million.
    EXPECT_EQ(numbers.size(), 255u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 255);
}

TEST_F(QuestionGeneratorTest, EmptyPoolThrowsAndKeepsTheCurrentQuestion) {
    m_generator.m_pool = {{16, 10}};
    m_generator.NextQuestion();
    // Copies, not references, which would follow the members and make the comparisons below pass
    // whatever happened.
    const std::string shown = m_generator.m_shownNumber;
    const std::string expected = m_generator.m_expectedAnswer;

    m_generator.m_pool.clear();
    EXPECT_THROW(m_generator.NextQuestion(), std::out_of_range);
    EXPECT_EQ(m_generator.m_fromBase, 16);
    EXPECT_EQ(m_generator.m_toBase, 10);
    EXPECT_EQ(m_generator.m_shownNumber, shown);
    EXPECT_EQ(m_generator.m_expectedAnswer, expected);
}

}  // namespace
}  // namespace numerant
