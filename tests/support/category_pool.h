#pragma once

#include <vector>

#include "conversion_categories.h"
#include "question_generator.h"

/// The pool that the engine builds from these checked categories, in the
/// order given.
inline std::vector<numerant::BasePair> PoolOfCategories(const std::vector<unsigned>& indices) {
    numerant::QuestionGenerator generator;
    for (const unsigned index : indices) {
        numerant::AppendCategoryPairs(generator, numerant::kConversionCategories.at(index));
    }
    return generator.m_pool;
}

/// Every check-list index, in list order.
inline std::vector<unsigned> AllCategoryIndices() {
    std::vector<unsigned> indices;
    for (unsigned index = 0; index < numerant::kConversionCategories.size(); ++index) {
        indices.push_back(index);
    }
    return indices;
}

/// The check-list indices of the default categories, in list order.
inline std::vector<unsigned> DefaultCategoryIndices() {
    return {numerant::kDefaultCategories.begin(), numerant::kDefaultCategories.end()};
}
