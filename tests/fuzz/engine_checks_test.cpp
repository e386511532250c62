// The fuzz target's checks over fixed inputs at the edges, so that every test
// run makes these calls under the sanitizers, and what fuzzing found stays
// found.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine_checks.h"

namespace {

void ExpectPromisesKept(const EngineCalls& calls) {
    const std::vector<std::uint8_t>& bytes = calls.Bytes();
    try {
        CheckEngineCalls(bytes.data(), bytes.size());
    } catch (const BrokenPromise& broken) {
        ADD_FAILURE() << "broken promise: " << broken.what();
    } catch (const std::exception& escaped) {
        ADD_FAILURE() << "escaped: " << escaped.what();
    }
}

TEST(EngineChecksTest, ToBaseStringAtTheEdgesOfValueAndBase) {
    EngineCalls calls;
    for (const std::int32_t value : {INT32_MIN, -1, 0, 1, 35, 36, 255, INT32_MAX}) {
        for (const std::int32_t base : {INT32_MIN, -2, 0, 1, 2, 10, 16, 35, 36, 37, INT32_MAX}) {
            calls.ToBaseString(value, base);
        }
    }
    ExpectPromisesKept(calls);
}

TEST(EngineChecksTest, UniformAtTheEdgesOfTheIntRange) {
    ExpectPromisesKept(EngineCalls()
                           .Uniform(INT32_MIN, INT32_MAX)
                           .Uniform(INT32_MAX, INT32_MIN)
                           .Uniform(INT32_MIN, INT32_MIN)
                           .Uniform(INT32_MAX, INT32_MAX)
                           .Uniform(0, -1)
                           .Uniform(-1, 0)
                           .Uniform(1, 255));
}

// Fuzzing found that Pick drew the index of more than 2^31 elements as a
// negative int and threw invalid_argument, and that of 2^32 + 3 elements
// from the first three only.
TEST(EngineChecksTest, PickFromSequencesOfEveryLength) {
    ExpectPromisesKept(EngineCalls()
                           .Pick(0)
                           .Pick(1)
                           .Pick(2)
                           .Pick(1190)
                           .Pick(std::uint64_t{1} << 31)
                           .Pick((std::uint64_t{1} << 31) + 1)
                           .Pick((std::uint64_t{1} << 32) + 3)
                           .Pick(UINT64_MAX));
}

TEST(EngineChecksTest, MixingAnyNumberOfWords) {
    EngineCalls calls;
    for (const std::size_t count : {0u, 1u, 7u, 8u, 9u, 11u, 64u}) {
        std::vector<std::uint32_t> words(count);
        for (std::size_t i = 0; i < count; ++i) {
            words[i] = static_cast<std::uint32_t>(i * 0x9E3779B9u);
        }
        for (const std::uint16_t generated :
             std::initializer_list<std::uint16_t>{0, 1, 624, 1248}) {
            calls.Mix(words, generated);
        }
    }
    ExpectPromisesKept(calls);
}

}  // namespace
