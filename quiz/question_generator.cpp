/*
 * Turns a drawn number and a drawn pair of bases into a quiz question and its expected answer.
 * Both pool fillers append ordered pairs through one shared loop, and NextQuestion draws from that
 * pool, so a pair must be added before the first question. The number shown and the answer are one
 * value written in two bases by the same conversion, and both stay in members for the caller to
 * read.
 */
#include "question_generator.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

namespace numerant {
namespace {

bool Contains(const std::vector<std::int32_t>& values, std::int32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Pairs already in the pool are not compared, so one added twice is drawn twice as often.
template <typename MakePair>
void AddPairs(std::vector<BasePair>& pool, std::int32_t base,
              const std::vector<std::int32_t>& excluded, MakePair makePair) {
    for (std::int32_t other = kMinBase; other <= kMaxBase; ++other) {
        if (other != base && !Contains(excluded, other)) {
            pool.push_back(makePair(other));
        }
    }
}

// Every digit of the largest base; a smaller base's are the first of them.
constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
static_assert(kDigits.size() == static_cast<std::size_t>(kMaxBase));

}  // namespace

std::string DigitsOfBase(std::int32_t base) {
    if (base < kMinBase || base > kMaxBase) {
        throw std::invalid_argument("DigitsOfBase needs a base from 2 to 36");
    }
    return std::string(kDigits.substr(0, static_cast<std::size_t>(base)));
}

std::string ToBaseString(std::int32_t value, std::int32_t base) {
    if (value < 0) {
        throw std::invalid_argument("ToBaseString needs a value of at least 0");
    }
    if (base < kMinBase || base > kMaxBase) {
        throw std::invalid_argument("ToBaseString needs a base from 2 to 36");
    }
    std::string text;
    // Remainders come lowest digit first, so each goes in front: 10 in base 2 gives 0, 1, 0, 1 and
    // ends as 1010. Testing after the step lets 0 yield one digit.
    do {
        text.insert(text.begin(), kDigits[static_cast<std::size_t>(value % base)]);
        value /= base;
    } while (value != 0);
    return text;
}

std::string QuestionText(const std::string& shownNumber, std::int32_t fromBase,
                         std::int32_t toBase) {
    return fmt::format("{} (base {} -> base {})", shownNumber, fromBase, toBase);
}

std::string QuestionGenerator::NextQuestion() {
    const std::int32_t number = m_random.Uniform(kMinNumber, kMaxNumber);
    // This throws on an empty pool, so it must precede the member assignments.
    const BasePair pair = m_random.Pick(m_pool);
    m_fromBase = pair.from;
    m_toBase = pair.to;
    m_shownNumber = ToBaseString(number, m_fromBase);
    m_expectedAnswer = ToBaseString(number, m_toBase);
    return QuestionText(m_shownNumber, m_fromBase, m_toBase);
}

void QuestionGenerator::AddPairsFrom(std::int32_t base, std::vector<std::int32_t> excluded) {
    AddPairs(m_pool, base, excluded, [base](std::int32_t to) { return BasePair{base, to}; });
}

void QuestionGenerator::AddPairsTo(std::int32_t base, std::vector<std::int32_t> excluded) {
    AddPairs(m_pool, base, excluded, [base](std::int32_t from) { return BasePair{from, base}; });
}

}  // namespace numerant
