/*
 * Turns a string of bytes into calls of the engine's mixing, ToBaseString, Uniform and Pick, and
 * checks what each one returns or throws. CheckEngineCalls takes one byte to choose the call, lets
 * Reader supply the operands and passes them to the matching check, which throws BrokenPromise
 * through Require. A single RandomSource runs through all Uniform and Pick calls of an input, so
 * earlier draws affect later ones. EngineCalls writes the layout that this loop reads, so the two
 * must change together.
 */
#include "engine_checks.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>

#include "base_digits.h"
#include "entropy_seed_sequence.h"
#include "question_generator.h"
#include "random_source.h"

namespace {

using numerant::EntropySeedSequence;
using numerant::RandomSource;

// The values are the bytes written to an input and kCalls is the modulus for reading them.
// Reordering them or adding one changes what saved inputs mean.
enum Call : std::uint8_t { kMix, kToBaseString, kUniform, kPick, kCalls };

constexpr std::size_t kMostWords = 64;
// Twice a generator's state is plenty; more only slows fuzzing down.
constexpr std::size_t kMostGenerated = 2 * 624;

// Takes little-endian integers off the front; past the end it reads zeros.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_left(size) {}

    bool Empty() const { return m_left == 0; }

    // Missing bytes count as zero: a lone 05 read as a 32-bit integer gives 5. Signed types go
    // through the same path, so FF FF FF FF becomes -1.
    template <typename Int>
    Int Take() {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof(Int) && m_left > 0; ++i, ++m_data, --m_left) {
            value |= static_cast<std::uint64_t>(*m_data) << (8 * i);
        }
        return static_cast<Int>(value);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_left;
};

void Require(bool holds, const char* promise) {
    if (!holds) {
        throw BrokenPromise(promise);
    }
}

// An exception of another type is not caught here and leaves the check as it is. Inside this
// template, Call is the type of the callable and hides the enum of that name.
template <typename Expected, typename Call>
void RequireThrows(Call call, const char* promise) {
    try {
        call();
    } catch (const Expected&) {
        return;
    }
    // Stands outside the try block, so its own BrokenPromise can never be taken for the expected
    // exception.
    Require(false, promise);
}

std::vector<std::uint32_t> Generated(const EntropySeedSequence& sequence, std::size_t count) {
    std::vector<std::uint32_t> words(count);
    sequence.Generate(words.begin(), words.end());
    return words;
}

void CheckMixing(const std::vector<std::uint32_t>& words, std::size_t count) {
    const EntropySeedSequence mixed(words.begin(), words.end());

    // Only the words count, not the kind of range they come from.
    const std::list<std::uint32_t> listed(words.begin(), words.end());
    Require(EntropySeedSequence(listed.begin(), listed.end()).m_words == mixed.m_words,
            "a list mixes like a vector of the same words");
    // Only shorter inputs are padded: {5} must mix like {5, 0, 0, 0, 0, 0, 0, 0}, but from the
    // ninth word on a zero changes the result.
    if (words.size() < mixed.m_words.size()) {
        std::vector<std::uint32_t> padded = words;
        padded.resize(mixed.m_words.size(), 0);
        Require(EntropySeedSequence(padded.begin(), padded.end()).m_words == mixed.m_words,
                "missing words up to eight count as zero");
    }

    const std::vector<std::uint32_t> once = Generated(mixed, count);
    Require(Generated(mixed, count) == once, "Generate writes the same words every time");
    // No generated word may depend on how many are asked for, so the first count words must come
    // out the same in a longer run.
    const std::vector<std::uint32_t> longer = Generated(mixed, count + 7);
    Require(std::equal(once.begin(), once.end(), longer.begin()),
            "a longer Generate begins as a shorter one");
    // Compares with a freshly mixed sequence, after mixed has been through Generate three times.
    Require(EntropySeedSequence(words.begin(), words.end()).m_words == mixed.m_words,
            "Generate leaves the mixed words as they were");
}

void CheckToBaseString(std::int32_t value, std::int32_t base) {
    if (value < 0 || base < numerant::kMinBase || base > numerant::kMaxBase) {
        RequireThrows<std::invalid_argument>(
            [&] { numerant::ToBaseString(value, base); },
            "a negative value or a base outside 2..36 throws invalid_argument");
        return;
    }
    const std::string text = numerant::ToBaseString(value, base);
    // Zero itself passes as the single digit 0, while 07 would fail.
    Require(!text.empty() && (text[0] != '0' || text.size() == 1), "digits without leading zeros");
    for (const char c : text) {
        Require(DigitValue(static_cast<unsigned char>(c)) < base, "only digits of the base, letters in capitals");
    }
    // strtoll takes bases 2 to 36 and returns at least 64 bits, so even INT32_MAX reads back
    // whole; 255 in base 16 gives FF and returns as 255.
    Require(std::strtoll(text.c_str(), nullptr, base) == value,
            "the digits read back as the value");
}

void CheckUniform(RandomSource& random, std::int32_t lo, std::int32_t hi) {
    if (lo > hi) {
        RequireThrows<std::invalid_argument>([&] { random.Uniform(lo, hi); },
                                             "Uniform with lo > hi throws invalid_argument");
        return;
    }
    // Copied before the draw, since drawing moves the state on and a later copy would no longer
    // match.
    RandomSource twin = random;
    const std::int32_t drawn = random.Uniform(lo, hi);
    Require(drawn >= lo && drawn <= hi, "Uniform stays within [lo, hi]");
    Require(twin.Uniform(lo, hi) == drawn, "the same state draws the same value");
}

// A sequence of any length whose elements are their own indices, so that a
// pick shows which index it took without holding billions of elements.
class Indices {
public:
    using value_type = std::uint64_t;

    explicit Indices(std::uint64_t size) : m_size(size) {}

    bool empty() const { return m_size == 0; }
    std::uint64_t size() const { return m_size; }
    // Returns a reference into the object itself, so the next access overwrites the value and it
    // must not outlive the object.
    const std::uint64_t& operator[](std::uint64_t index) const {
        m_index = index;
        return m_index;
    }

private:
    std::uint64_t m_size;
    mutable std::uint64_t m_index = 0;
};

void CheckPick(RandomSource& random, std::uint64_t size) {
    const Indices items(size);
    if (size == 0) {
        RequireThrows<std::out_of_range>([&] { random.Pick(items); },
                                         "Pick from nothing throws out_of_range");
        return;
    }
    // The zero case has returned above, so size - 1 cannot wrap. 2^31 elements have INT32_MAX as
    // their last index and are still allowed; one more is refused.
    if (size - 1 > static_cast<std::uint64_t>(INT32_MAX)) {
        RequireThrows<std::length_error>([&] { random.Pick(items); },
                                         "Pick beyond 2^31 elements throws length_error");
        return;
    }
    RandomSource twin = random;
    Require(random.Pick(items) < size, "Pick returns one of the elements");
    if (size == 1) {
        // Both sources must still be in the same state. Drawing from the whole int range makes a
        // chance match of different states very unlikely.
        Require(twin.Uniform(INT32_MIN, INT32_MAX) == random.Uniform(INT32_MIN, INT32_MAX),
                "Pick from one element draws nothing");
    }
}

// Seeded once from local entropy; every input starts from a copy, so that an
// input meets the same state every time within one process.
const RandomSource& Pristine() {
    // Built at the first call and handed out as const; callers draw from their own copy.
    static const RandomSource source;
    return source;
}

}  // namespace

void CheckEngineCalls(const std::uint8_t* data, std::size_t size) {
    Reader input(data, size);
    RandomSource random = Pristine();
    // Each round takes at least the choosing byte, so the loop ends on any input. A call cut short
    // at the end still runs, with zeros for its missing operands.
    while (!input.Empty()) {
        switch (input.Take<std::uint8_t>() % kCalls) {
            case kMix: {
                // The modulus keeps the count within 0 to 64: a byte of 200 gives 200 % 65 = 5
                // words.
                std::vector<std::uint32_t> words(input.Take<std::uint8_t>() % (kMostWords + 1));
                for (auto& word : words) {
                    word = input.Take<std::uint32_t>();
                }
                CheckMixing(words, input.Take<std::uint16_t>() % (kMostGenerated + 1));
                break;
            }
            case kToBaseString: {
                // Read in a statement of its own, because the order in which function arguments
                // are evaluated is not fixed and two reads in one call could swap value and base.
                const auto value = input.Take<std::int32_t>();
                CheckToBaseString(value, input.Take<std::int32_t>());
                break;
            }
            case kUniform: {
                const auto lo = input.Take<std::int32_t>();
                CheckUniform(random, lo, input.Take<std::int32_t>());
                break;
            }
            // The modulus leaves only 0 to 3, so this branch is kPick.
            default:
                CheckPick(random, input.Take<std::uint64_t>());
                break;
        }
    }
}

template <typename Int>
void EngineCalls::Put(Int value) {
    // Low byte first, the mirror of Reader::Take. A negative value is sign-extended to 64 bits
    // first, and its lowest bytes are the same as before, so -1 as a 32-bit integer goes out as
    // four FF bytes.
    for (std::size_t i = 0; i < sizeof(Int); ++i) {
        m_bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
}

// Carries at most 64 words and 1248 generated ones unchanged, since the reader takes both counts
// by modulus: 64 comes back as 64, but 65 would come back as 0 and its words would be read as
// further calls.
EngineCalls& EngineCalls::Mix(const std::vector<std::uint32_t>& words, std::uint16_t generated) {
    Put<std::uint8_t>(kMix);
    Put(static_cast<std::uint8_t>(words.size()));
    for (const std::uint32_t word : words) {
        Put(word);
    }
    Put(generated);
    return *this;
}

EngineCalls& EngineCalls::ToBaseString(std::int32_t value, std::int32_t base) {
    Put<std::uint8_t>(kToBaseString);
    Put(value);
    Put(base);
    return *this;
}

EngineCalls& EngineCalls::Uniform(std::int32_t lo, std::int32_t hi) {
    Put<std::uint8_t>(kUniform);
    Put(lo);
    Put(hi);
    return *this;
}

EngineCalls& EngineCalls::Pick(std::uint64_t size) {
    Put<std::uint8_t>(kPick);
    Put(size);
    return *this;
}
