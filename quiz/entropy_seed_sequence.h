#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <random>

// How RandomSource seeds itself: the entropy it collects, how it mixes it and
// how it loads the engine. Only the random source and the tests of these
// steps include this header.

namespace numerant {

/// FNV-1a over the four bytes of `value`, least significant byte first.
std::uint32_t Fnv1a32(std::uint32_t value);

/// Multiplies by a fixed odd constant and folds the 64-bit product to 32 bits.
std::uint32_t FoldTo32(std::uint64_t value);

/// A process-wide word taken once from a random device and stepped down at
/// every entropy collection, so that two collections in one process never
/// start from the same device value.
class DeviceWord {
public:
    using DeviceReader = std::uint32_t (*)();

    static constexpr std::uint32_t kDecrease = 0x120E6EAAu;

    explicit DeviceWord(DeviceReader readDevice);

    /// Fills the word on first use, then decreases it and returns the result.
    /// A device failure propagates and leaves the word unfilled, so the next
    /// call reads the device again.
    std::uint32_t Next();

private:
    DeviceReader m_readDevice;
    // Only the GUI thread seeds today; the lock keeps the once-only fill
    // right should two threads ever collect at once.
    std::mutex m_mutex;
    bool m_filled = false;
    std::uint32_t m_word = 0;
};

/// The device word of this process, read from std::random_device.
DeviceWord& ProcessDeviceWord();

/// Mixes entropy words into eight words and expands them into any number of
/// seed words.
class EntropySeedSequence {
public:
    static constexpr std::size_t kEntropyWords = 11;

    /// Collects fresh local entropy and mixes it.
    EntropySeedSequence();
    explicit EntropySeedSequence(DeviceWord& device);

    template <typename InputIt>
    EntropySeedSequence(InputIt first, InputIt last);

    /// The eleven entropy words; steps the device word down once.
    std::array<std::uint32_t, kEntropyWords> CollectEntropy(
        DeviceWord& device = ProcessDeviceWord()) const;

    template <typename OutputIt>
    void Generate(OutputIt first, OutputIt last) const;

    std::array<std::uint32_t, 8> m_words{};

private:
    class Mixer;

    template <typename InputIt>
    void Mix(InputIt first, InputIt last);
};

class EntropySeedSequence::Mixer {
public:
    explicit Mixer(std::array<std::uint32_t, 8>& words) : m_words(words) {}

    void Fill(std::size_t index, std::uint32_t input) { m_words[index] = Hash(input); }

    void CrossMix() {
        for (std::size_t i = 0; i < m_words.size(); ++i) {
            for (std::size_t j = 0; j < m_words.size(); ++j) {
                if (j != i) {
                    m_words[j] = Combine(m_words[j], Hash(m_words[i]));
                }
            }
        }
    }

    void MixIn(std::uint32_t input) {
        for (auto& word : m_words) {
            word = Combine(word, Hash(input));
        }
    }

private:
    std::uint32_t Hash(std::uint32_t x) {
        x ^= m_constant;
        m_constant *= 0x931E8875u;
        x *= m_constant;
        return x ^ (x >> 16);
    }

    static std::uint32_t Combine(std::uint32_t a, std::uint32_t b) {
        const std::uint32_t r = a * 0xCA01F9DDu - b * 0x4973F715u;
        return r ^ (r >> 16);
    }

    std::array<std::uint32_t, 8>& m_words;
    std::uint32_t m_constant = 0x43B0D7E5u;
};

template <typename InputIt>
EntropySeedSequence::EntropySeedSequence(InputIt first, InputIt last) {
    Mix(first, last);
}

template <typename InputIt>
void EntropySeedSequence::Mix(InputIt first, InputIt last) {
    Mixer mixer(m_words);
    for (std::size_t j = 0; j < m_words.size(); ++j) {
        mixer.Fill(j, first != last ? static_cast<std::uint32_t>(*first++) : 0u);
    }
    mixer.CrossMix();
    for (; first != last; ++first) {
        mixer.MixIn(static_cast<std::uint32_t>(*first));
    }
}

template <typename OutputIt>
void EntropySeedSequence::Generate(OutputIt first, OutputIt last) const {
    std::uint32_t constant = 0x8B51F9DDu;
    for (std::size_t i = 0; first != last; ++first, ++i) {
        std::uint32_t x = m_words[i % m_words.size()] ^ constant;
        constant *= 0x58F38DEDu;
        x *= constant;
        *first = x ^ (x >> 16);
    }
}

using StateWords = std::array<std::uint32_t, std::mt19937::state_size>;

/// An engine whose whole state is `words`, guarded against the all-zero
/// state with all ones in word 0, that twists before its first output.
std::mt19937 EngineFromWords(StateWords words);

}  // namespace numerant
