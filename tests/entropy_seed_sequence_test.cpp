/*
 * Pins the hashes, the mixing of seed words and the seeding of std::mt19937 to known values, and
 * checks how entropy is collected. Input words are mixed into the eight m_words, Generate
 * stretches those into a whole StateWords, and EngineFromWords loads that into an engine. The
 * helpers tap this path at each stage, so a failure shows which step changed. The collection tests
 * replace the random device with plain functions, which makes the device word predictable.
 */
#include "entropy_seed_sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace numerant {
namespace {

using Words8 = std::array<std::uint32_t, 8>;

Words8 MixedWords(const std::vector<std::uint32_t>& input) {
    return EntropySeedSequence(input.begin(), input.end()).m_words;
}

StateWords GeneratedWords(const std::vector<std::uint32_t>& input) {
    StateWords words{};
    EntropySeedSequence(input.begin(), input.end()).Generate(words.begin(), words.end());
    return words;
}

// The engine shows its state only as text, a row of numbers written by operator<<. Reading stops
// once the array is full, so anything a library writes after the state words is ignored.
StateWords StateOf(const std::mt19937& engine) {
    std::stringstream text;
    text << engine;
    StateWords state{};
    for (auto& word : state) {
        text >> word;
    }
    return state;
}

std::vector<std::uint32_t> FirstOutputs(const StateWords& seedWords, int count) {
    std::mt19937 engine = EngineFromWords(seedWords);
    std::vector<std::uint32_t> outputs;
    for (int i = 0; i < count; ++i) {
        // The engine's result type may be wider than 32 bits, hence the cast before storing.
        outputs.push_back(static_cast<std::uint32_t>(engine()));
    }
    return outputs;
}

TEST(HashesTest, FoldTo32MatchesKnownValues) {
    EXPECT_EQ(FoldTo32(0), 0u);
    EXPECT_EQ(FoldTo32(1), 0x6B33805Au);
    // Bit 0 and bit 32 give different results, so both halves of the input count and swapping them
    // shows.
    EXPECT_EQ(FoldTo32(std::uint64_t{1} << 32), 0xD719504Du);
    EXPECT_EQ(FoldTo32(~std::uint64_t{0}), 0x6B33805Bu);
}

TEST(HashesTest, Fnv1a32HashesBytesLeastSignificantFirst) {
    // Zero does not hash to FNV's starting value, because its four zero bytes still go through the
    // multiplication.
    EXPECT_EQ(Fnv1a32(0), 0x4B95F515u);
    EXPECT_EQ(Fnv1a32(1), 0xFB69B604u);
    EXPECT_EQ(Fnv1a32(0x12345678u), 0xA3649785u);
}

TEST(EntropySeedSequenceTest, MissingWordsUpToEightCountAsZero) {
    const Words8 expected{0x79D38040, 0x1BE1717A, 0xEADE7E3B, 0xA3C55F57,
                          0xEED3395C, 0xF812AE35, 0x2FB3E16F, 0x9C4B1855};
    // No words, one zero and eight zeros must all mix alike, so the length of an input below eight
    // words leaves no trace.
    EXPECT_EQ(MixedWords({}), expected);
    EXPECT_EQ(MixedWords({0}), expected);
    EXPECT_EQ(MixedWords(std::vector<std::uint32_t>(8, 0)), expected);
}

TEST(EntropySeedSequenceTest, WordsBeyondEightAreMixedInAfterTheCrossMix) {
    // A ninth word counts even when it is zero: this result differs from that of eight zeros in
    // the test above.
    EXPECT_EQ(MixedWords(std::vector<std::uint32_t>(9, 0)),
              (Words8{0x3F724403, 0x8EB67B9A, 0x4B811325, 0x38D9F266, 0x2C6A5736, 0x2BAD76A5,
                      0xD32C6650, 0x271C9669}));
    EXPECT_EQ(MixedWords(std::vector<std::uint32_t>(11, 0)),
              (Words8{0x98DA4245, 0x79BBCF88, 0x3C7A981C, 0x126B0C09, 0xFA3AD515, 0x0BD94FF4,
                      0x23141987, 0xD745B369}));
    // Distinct words make a mix-up in their order visible, which inputs of nothing but zeros
    // cannot do.
    EXPECT_EQ(MixedWords({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
              (Words8{0x5C7D1741, 0xCD2BCF79, 0xBD165167, 0x31D4AC05, 0xBB85036F, 0x46FF828D,
                      0x378610C7, 0x986FC274}));
}

TEST(EngineFromWordsTest, GeneratedWordsSeedKnownOutputsAfterTheFirstTwist) {
    struct SeedingCase {
        std::vector<std::uint32_t> input;
        std::vector<std::uint32_t> firstGenerated;
        std::vector<std::uint32_t> firstOutputs;
    };
    for (const SeedingCase& known :
         {SeedingCase{std::vector<std::uint32_t>(11, 0),
                      {0xEDC7E01F, 0x86A6D153, 0x3484D8FD, 0x5B117F39},
                      {0x25E90F0E, 0x967D8AD8, 0x90501E1D, 0x75A19E87}},
          SeedingCase{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                      {0xFC444F78, 0xB3DABABA, 0xCB829AC0, 0xEAABCBDF},
                      {0xEAEC8F9C, 0x10F26B95, 0x73D80545, 0xCBA49667}}}) {
        const StateWords words = GeneratedWords(known.input);
        // Checking the generated words before the outputs tells a fault in Generate from one in
        // the seeding of the engine.
        EXPECT_EQ(std::vector<std::uint32_t>(words.begin(), words.begin() + 4),
                  known.firstGenerated);
        EXPECT_EQ(FirstOutputs(words, 4), known.firstOutputs);
    }
}

TEST(EntropySeedSequenceTest, GenerateCyclesTheEightWordsAndNeverChangesThem) {
    const std::vector<std::uint32_t> zeros(11, 0);
    const EntropySeedSequence sequence(zeros.begin(), zeros.end());
    StateWords first{};
    StateWords second{};
    sequence.Generate(first.begin(), first.end());
    sequence.Generate(second.begin(), second.end());
    EXPECT_EQ(first, second);
    // Pins the last word too, so that a long run is checked at its far end and not only against
    // itself.
    EXPECT_EQ(first.back(), 0x5BC6F37Eu);

    // An empty range must write nothing, so the 42 stays.
    std::vector<std::uint32_t> untouched{42};
    sequence.Generate(untouched.begin(), untouched.begin());
    EXPECT_EQ(untouched, std::vector<std::uint32_t>{42});
}

TEST(EngineFromWordsTest, ReplacesTheAllZeroStateWithAllOnesInWordZero) {
    struct GuardCase {
        std::uint32_t word0;
        std::uint32_t word623;
        std::uint32_t expectedWord0;
    };
    // Of word 0 only the top bit enters the Mersenne Twister's recurrence. 0x7FFFFFFF followed by
    // zeros therefore counts as an all-zero state, which would yield zeros for ever, and is
    // replaced. 0x80000000 has the top bit set, and in the third case the last word is 1, so both
    // are kept as given.
    for (const GuardCase& guard : {GuardCase{0x7FFFFFFF, 0, 0xFFFFFFFF},
                                   GuardCase{0x80000000, 0, 0x80000000}, GuardCase{0, 1, 0}}) {
        StateWords words{};
        words.front() = guard.word0;
        words.back() = guard.word623;
        const std::mt19937 engine = EngineFromWords(words);
        StateWords expected = words;
        expected.front() = guard.expectedWord0;
        EXPECT_EQ(StateOf(engine), expected) << std::hex << "word 0 = " << guard.word0;
    }
}

std::uint32_t FixedDevice() {
    return 1000;
}

// Kept outside the device function so that a test can reset it and read it; a failed read counts
// too.
int g_flakyReads = 0;

std::uint32_t FailsOnceDevice() {
    if (++g_flakyReads == 1) {
        throw std::runtime_error("random device unavailable");
    }
    return 1000;
}

TEST(DeviceWordTest, IsReadOnceAndSteppedDownAtEveryCollection) {
    DeviceWord device(&FixedDevice);
    // The very first word handed out is already one step below the device's value. The arithmetic
    // is unsigned, so going below zero wraps modulo 2^32.
    EXPECT_EQ(device.Next(), 1000u - DeviceWord::kDecrease);
    EXPECT_EQ(device.Next(), 1000u - 2 * DeviceWord::kDecrease);
}

TEST(DeviceWordTest, FailingDevicePropagatesAndIsReadAgainNextTime) {
    g_flakyReads = 0;
    DeviceWord device(&FailsOnceDevice);
    EXPECT_THROW(EntropySeedSequence{device}, std::runtime_error);
    EXPECT_EQ(g_flakyReads, 1);

    // The failed read left nothing behind: this constructor reads the device again and takes the
    // first step. The explicit collection below then takes the second step without a third read.
    const EntropySeedSequence sequence(device);
    EXPECT_EQ(g_flakyReads, 2);
    EXPECT_EQ(sequence.CollectEntropy(device)[0], 1000u - 2 * DeviceWord::kDecrease);
    EXPECT_EQ(g_flakyReads, 2);
}

TEST(CollectEntropyTest, ProcessCollectionsStepTheDeviceWordDown) {
    const EntropySeedSequence sequence;
    const auto first = sequence.CollectEntropy();
    const auto second = sequence.CollectEntropy();
    // The starting value is random, so only the distance between two collections can be checked.
    // It holds as long as nothing else collects in between.
    EXPECT_EQ(second[0], first[0] - 0x120E6EAAu);
}

TEST(CollectEntropyTest, WordsStandInTheirFixedOrder) {
    DeviceWord device(&FixedDevice);
    const EntropySeedSequence sequence(device);
    const auto words = sequence.CollectEntropy(device);
    const auto low32 = [](std::uintptr_t address) { return static_cast<std::uint32_t>(address); };

    // Two steps down, not one, because constructing the sequence from the same device already made
    // a collection.
    EXPECT_EQ(words[0], 1000u - 2 * DeviceWord::kDecrease);
    // The address hashed is that of the very object asked, cut to its low 32 bits, so a copy of
    // the sequence would give another word.
    EXPECT_EQ(words[4], Fnv1a32(low32(reinterpret_cast<std::uintptr_t>(&sequence))));
    EXPECT_EQ(words[5], Fnv1a32(low32(reinterpret_cast<std::uintptr_t>(&FoldTo32))));
    EXPECT_EQ(words[6], Fnv1a32(low32(reinterpret_cast<std::uintptr_t>(&std::_Exit))));
    EXPECT_EQ(words[8], 0u);
#ifndef _WIN32
    EXPECT_EQ(words[9], static_cast<std::uint32_t>(getpid()));
#endif
    EXPECT_EQ(words[10], 0u);
}

}  // namespace
}  // namespace numerant
