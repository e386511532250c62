/*
 * Checks that Uniform returns integers from a closed range and that Pick returns an element of a
 * vector at the cost of a known number of draws. To measure that cost, a test copies the source
 * beforehand and later compares the future draws of both.
 */
#include "random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <vector>

#include "same_future_draws.h"

namespace numerant {
namespace {

TEST(RandomSourceTest, UniformCoversTheClosedRangeOnly) {
    RandomSource random;
    std::set<std::int32_t> seen;
    for (int i = 0; i < 20000; ++i) {
        const std::int32_t value = random.Uniform(1, 255);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 255);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 255u);
    EXPECT_EQ(random.Uniform(5, 5), 5);
    // Equal bounds are a valid range of one value, even at the type's limit.
    EXPECT_EQ(random.Uniform(INT32_MIN, INT32_MIN), INT32_MIN);
    // This range holds 2^32 values, so its width does not fit a 32-bit integer.
    EXPECT_NO_THROW(random.Uniform(INT32_MIN, INT32_MAX));
    EXPECT_THROW(random.Uniform(2, 1), std::invalid_argument);
}

TEST(RandomSourceTest, TwoSourcesStartFromDifferentStates) {
    RandomSource first;
    RandomSource second;
    std::vector<std::int32_t> a;
    std::vector<std::int32_t> b;
    for (int i = 0; i < 4; ++i) {
        a.push_back(first.Uniform(INT32_MIN, INT32_MAX));
        b.push_back(second.Uniform(INT32_MIN, INT32_MAX));
    }
    // Four draws over the full range make an accidental match between independent sources
    // practically impossible.
    EXPECT_NE(a, b);
}

TEST(RandomSourceTest, PickFromOneElementDrawsNothing) {
    RandomSource random;
    const RandomSource before = random;
    const std::vector<int> one{7};
    EXPECT_EQ(random.Pick(one), 7);
    EXPECT_TRUE(SameFutureDraws(random, before));
}

TEST(RandomSourceTest, PickFromTwoElementsReturnsBothAndDrawsOnce) {
    RandomSource random;
    const std::vector<int> two{3, 4};
    RandomSource replay = random;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int picked = random.Pick(two);
        // The replay draws the index that Pick should use, one draw per call.
        ASSERT_EQ(picked, two[static_cast<std::size_t>(replay.Uniform(0, 1))]);
        seen.insert(picked);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4}));
    EXPECT_TRUE(SameFutureDraws(random, replay));
}

TEST(RandomSourceTest, PickFromNothingThrowsWithoutDrawing) {
    RandomSource random;
    const RandomSource before = random;
    EXPECT_THROW(random.Pick(std::vector<int>{}), std::out_of_range);
    EXPECT_TRUE(SameFutureDraws(random, before));
}

}  // namespace
}  // namespace numerant
