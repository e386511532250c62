#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "random_source.h"

namespace numerant {

constexpr std::int32_t kMinBase = 2;
constexpr std::int32_t kMaxBase = 36;
constexpr std::int32_t kMinNumber = 1;
constexpr std::int32_t kMaxNumber = 255;

/// An ordered pair of different bases: questions show the number in `from`
/// and expect the answer in `to`.
struct BasePair {
    std::int32_t from;
    std::int32_t to;

    friend bool operator==(const BasePair& a, const BasePair& b) {
        return a.from == b.from && a.to == b.to;
    }
};

/// The digits of `base` from the smallest, as ToBaseString writes them:
/// "0"-"9", then capitals, "0123456789ABCDEF" for 16. Throws
/// std::invalid_argument for a base outside 2..36.
std::string DigitsOfBase(std::int32_t base);

/// `value` written in `base` with the digits of DigitsOfBase, most
/// significant digit first, without sign or leading zeros. Throws
/// std::invalid_argument for a negative value or a base outside 2..36.
std::string ToBaseString(std::int32_t value, std::int32_t base);

/// The question as shown: "FF (base 16 -> base 10)".
std::string QuestionText(const std::string& shownNumber, std::int32_t fromBase,
                         std::int32_t toBase);

/// Draws questions from a pool of base pairs. The window fills and empties
/// the pool and reads the current question directly.
class QuestionGenerator {
public:
    QuestionGenerator() = default;
    QuestionGenerator(const QuestionGenerator&) = delete;
    QuestionGenerator& operator=(const QuestionGenerator&) = delete;

    /// Draws a number, then a pair of the pool, and returns the question text.
    /// With an empty pool it throws std::out_of_range and keeps the current
    /// question.
    std::string NextQuestion();

    /// Appends (base, x) for every base x from 2 to 36 that is neither `base`
    /// nor in `excluded`, ascending.
    void AddPairsFrom(std::int32_t base, std::vector<std::int32_t> excluded);

    /// Appends (x, base) for the same bases x as AddPairsFrom.
    void AddPairsTo(std::int32_t base, std::vector<std::int32_t> excluded);

    RandomSource m_random;
    std::vector<BasePair> m_pool;
    std::int32_t m_fromBase = 0;
    std::int32_t m_toBase = 0;
    std::string m_shownNumber;
    std::string m_expectedAnswer;
};

}  // namespace numerant
