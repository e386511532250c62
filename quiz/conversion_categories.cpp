/*
 * Turns a conversion category into pairs of bases in a question generator's pool. Either side of a
 * category may be kOtherBases, a marker for a set of bases instead of one. Pairs are added to what
 * the pool already holds, so a caller that wants a fresh pool clears it first.
 */
#include "conversion_categories.h"

#include <algorithm>
#include <vector>

namespace numerant {
namespace {

std::vector<std::int32_t> NamedBasesOtherThan(std::int32_t base) {
    std::vector<std::int32_t> bases;
    for (const std::int32_t named : kNamedBases) {
        if (named != base) {
            bases.push_back(named);
        }
    }
    return bases;
}

bool IsNamedBase(std::int32_t base) {
    return std::find(kNamedBases.begin(), kNamedBases.end(), base) != kNamedBases.end();
}

void AppendOtherToOther(std::vector<BasePair>& pool) {
    for (std::int32_t from = kMinBase; from <= kMaxBase; ++from) {
        if (IsNamedBase(from)) {
            continue;
        }
        for (std::int32_t to = kMinBase; to <= kMaxBase; ++to) {
            // Pairs are ordered: n unnamed bases give n * (n - 1) of them.
            if (to != from && !IsNamedBase(to)) {
                pool.push_back({from, to});
            }
        }
    }
}

}  // namespace

void AppendCategoryPairs(QuestionGenerator& generator, const ConversionCategory& category) {
    const bool fromOther = category.from == kOtherBases;
    const bool toOther = category.to == kOtherBases;
    // Tested first, because the branches below look at one side only and would pass the marker on
    // as a base.
    if (fromOther && toOther) {
        AppendOtherToOther(generator.m_pool);
    } else if (toOther) {
        generator.AddPairsFrom(category.from, NamedBasesOtherThan(category.from));
    } else if (fromOther) {
        generator.AddPairsTo(category.to, NamedBasesOtherThan(category.to));
    } else {
        generator.m_pool.push_back({category.from, category.to});
    }
}

}  // namespace numerant
