#pragma once

#include <array>
#include <cstdint>

#include "question_generator.h"

namespace numerant {

/// Stands for every base that is not one of the named bases 2, 8, 10 and 16.
constexpr std::int32_t kOtherBases = 0;

constexpr std::array<std::int32_t, 4> kNamedBases{2, 8, 10, 16};

/// A check-list entry: the conversions from `from` to `to`, either of which
/// may be kOtherBases.
struct ConversionCategory {
    const char* label;
    std::int32_t from;
    std::int32_t to;
};

/// The categories in check-list order; a category's index is its position.
constexpr std::array<ConversionCategory, 21> kConversionCategories{{
    {"2->8", 2, 8},
    {"2->10", 2, 10},
    {"2->16", 2, 16},
    {"2->other", 2, kOtherBases},
    {"8->2", 8, 2},
    {"8->10", 8, 10},
    {"8->16", 8, 16},
    {"8->other", 8, kOtherBases},
    {"10->2", 10, 2},
    {"10->8", 10, 8},
    {"10->16", 10, 16},
    {"10->other", 10, kOtherBases},
    {"16->2", 16, 2},
    {"16->8", 16, 8},
    {"16->10", 16, 10},
    {"16->other", 16, kOtherBases},
    {"other->2", kOtherBases, 2},
    {"other->8", kOtherBases, 8},
    {"other->10", kOtherBases, 10},
    {"other->16", kOtherBases, 16},
    {"other->other", kOtherBases, kOtherBases},
}};

/// Appends the category's pairs to the generator's pool, in ascending order
/// of `from`, then of `to`.
void AppendCategoryPairs(QuestionGenerator& generator, const ConversionCategory& category);

}  // namespace numerant
