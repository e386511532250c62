/*
 * Checks the table of conversion categories and the pools of ordered base pairs drawn from it.
 * Most tests hand category indices to PoolOfCategories and compare the size, the ends and the
 * contents of the pool, so the order of pairs is pinned as well as the set. The last test drives a
 * QuestionGenerator directly and reads its m_pool. The expected sizes rest on 35 bases, 2 to 36,
 * of which 2, 8, 10 and 16 are named and 31 are not.
 */
#include "conversion_categories.h"
#include "base_pair_printer.h"
#include "category_pool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace numerant {
namespace {

bool HasNamedBase(const BasePair& pair) {
    for (const std::int32_t named : kNamedBases) {
        if (pair.from == named || pair.to == named) {
            return true;
        }
    }
    return false;
}

TEST(ConversionCategoriesTest, LabelsNameTheirBases) {
    const auto name = [](std::int32_t base) {
        return base == kOtherBases ? std::string("other") : std::to_string(base);
    };
    for (const auto& category : kConversionCategories) {
        EXPECT_EQ(category.label, name(category.from) + "->" + name(category.to));
    }
    EXPECT_STREQ(kConversionCategories.front().label, "2->8");
    EXPECT_STREQ(kConversionCategories[10].label, "10->16");
    EXPECT_STREQ(kConversionCategories[14].label, "16->10");
    EXPECT_STREQ(kConversionCategories.back().label, "other->other");
}

TEST(ConversionCategoriesTest, DefaultsAreTenToSixteenAndBack) {
    std::vector<std::string> labels;
    for (const unsigned index : kDefaultCategories) {
        labels.push_back(kConversionCategories[index].label);
    }
    // Compared as a list, so swapping the two defaults fails even though the set of labels stays
    // the same.
    EXPECT_EQ(labels, (std::vector<std::string>{"10->16", "16->10"}));
    EXPECT_EQ(PoolOfCategories(DefaultCategoryIndices()),
              (std::vector<BasePair>{{10, 16}, {16, 10}}));
}

TEST(ConversionCategoriesTest, EachCategoryAddsItsOwnNumberOfPairs) {
    for (const unsigned index : AllCategoryIndices()) {
        const auto& category = kConversionCategories[index];
        const bool fromOther = category.from == kOtherBases;
        const bool toOther = category.to == kOtherBases;
        // A named base paired with each unnamed one gives 31 pairs. Between unnamed bases it is 31
        // * 30 = 930, since a base is not paired with itself.
        const std::size_t expected = fromOther && toOther ? 930u : fromOther || toOther ? 31u : 1u;
        const auto pool = PoolOfCategories({index});
        EXPECT_EQ(pool.size(), expected) << category.label;
        for (const BasePair& pair : pool) {
            EXPECT_TRUE(fromOther ? pair.from != kOtherBases : pair.from == category.from);
            EXPECT_TRUE(toOther ? pair.to != kOtherBases : pair.to == category.to);
        }
    }
}

TEST(ConversionCategoriesTest, TwoToOtherSkipsTheNamedBases) {
    const auto pool = PoolOfCategories({3});
    ASSERT_EQ(pool.size(), 31u);
    EXPECT_EQ(pool.front(), (BasePair{2, 3}));
    EXPECT_EQ(pool.back(), (BasePair{2, 36}));
    for (const BasePair& pair : pool) {
        EXPECT_EQ(pair.from, 2);
        EXPECT_TRUE(pair.to != 2 && pair.to != 8 && pair.to != 10 && pair.to != 16) << pair.to;
    }
}

TEST(ConversionCategoriesTest, OtherToOtherHoldsNoNamedBase) {
    // Four named bases with four targets each take indices 0 to 15, the four from other to a named
    // base take 16 to 19, which leaves 20 for other->other.
    const auto pool = PoolOfCategories({20});
    ASSERT_EQ(pool.size(), 930u);
    EXPECT_EQ(pool.front(), (BasePair{3, 4}));
    EXPECT_EQ(pool[1], (BasePair{3, 5}));
    EXPECT_EQ(pool.back(), (BasePair{36, 35}));
    for (const BasePair& pair : pool) {
        EXPECT_FALSE(HasNamedBase(pair));
        EXPECT_NE(pair.from, pair.to);
    }
}

TEST(ConversionCategoriesTest, AllCategoriesHoldEveryOrderedPairOnce) {
    const auto pool = PoolOfCategories(AllCategoryIndices());
    // 12 named pairs + 8 * 31 + 930 = 1190, which is also 35 * 34. The assertion stops the test
    // here on a wrong size, because the lines below read ten pairs from the front and index back
    // from the end.
    ASSERT_EQ(pool.size(), 1190u);
    const std::vector<BasePair> firstPairs{{2, 8}, {2, 10}, {2, 16}, {2, 3}, {2, 4},
                                           {2, 5}, {2, 6},  {2, 7},  {2, 9}, {2, 11}};
    EXPECT_TRUE(std::equal(firstPairs.begin(), firstPairs.end(), pool.begin()));
    EXPECT_EQ(pool[pool.size() - 2], (BasePair{36, 34}));
    EXPECT_EQ(pool.back(), (BasePair{36, 35}));

    std::set<std::pair<std::int32_t, std::int32_t>> distinct;
    for (const BasePair& pair : pool) {
        ASSERT_GE(pair.from, kMinBase);
        ASSERT_LE(pair.from, kMaxBase);
        ASSERT_GE(pair.to, kMinBase);
        ASSERT_LE(pair.to, kMaxBase);
        ASSERT_NE(pair.from, pair.to);
        distinct.insert({pair.from, pair.to});
    }
    // With both bases in range and unequal, only 1190 different pairs exist, so this many distinct
    // ones means none is missing or repeated.
    EXPECT_EQ(distinct.size(), 1190u);
}

TEST(ConversionCategoriesTest, AddPairsSkipsTheBaseItselfAndTheExcludedBases) {
    QuestionGenerator generator;
    generator.AddPairsFrom(5, {});
    ASSERT_EQ(generator.m_pool.size(), 34u);
    // The pool runs 2, 3, 4, 6: base 5 itself is left out, so index 3 already holds 6.
    EXPECT_EQ(generator.m_pool[2], (BasePair{5, 4}));
    EXPECT_EQ(generator.m_pool[3], (BasePair{5, 6}));

    // Emptied so that the size below counts the second call alone: 35 bases less 36, 2 and 35
    // leave 32.
    generator.m_pool.clear();
    generator.AddPairsTo(36, {2, 35});
    ASSERT_EQ(generator.m_pool.size(), 32u);
    EXPECT_EQ(generator.m_pool.front(), (BasePair{3, 36}));
    EXPECT_EQ(generator.m_pool.back(), (BasePair{34, 36}));
}

}  // namespace
}  // namespace numerant
