#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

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

/// The check-list index of the category with this label; a label that is
/// not in the table stops the compilation where the index is a constant.
constexpr unsigned CategoryIndex(std::string_view label) {
    for (unsigned index = 0; index < kConversionCategories.size(); ++index) {
        if (label == kConversionCategories[index].label) {
            return index;
        }
    }
    throw std::invalid_argument("no conversion category has this label");
}

/// The categories checked when the window opens and by its Default button,
/// named by label so that a category inserted in the list cannot shift them.
constexpr std::array<unsigned, 2> kDefaultCategories{CategoryIndex("10->16"),
                                                     CategoryIndex("16->10")};

/// Every ordered pair of two different bases, which all categories together
/// hold once each.
constexpr std::size_t kAllPairsCount = static_cast<std::size_t>(kMaxBase - kMinBase + 1) *
                                       static_cast<std::size_t>(kMaxBase - kMinBase);

/// Appends the category's pairs to the generator's pool, in ascending order
/// of `from`, then of `to`.
void AppendCategoryPairs(QuestionGenerator& generator, const ConversionCategory& category);

}  // namespace numerant
