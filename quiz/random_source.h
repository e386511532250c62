#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>

namespace numerant {

/// The quiz's only source of randomness: an MT19937 seeded once from local
/// entropy when constructed.
class RandomSource {
public:
    RandomSource();

    /// A value from `lo` to `hi`, both included, every one equally likely.
    /// Throws std::invalid_argument when `lo` > `hi`.
    std::int32_t Uniform(std::int32_t lo, std::int32_t hi);

    /// One element of `items`, chosen uniformly; draws nothing for fewer
    /// than two elements. Throws std::out_of_range for an empty sequence and
    /// std::length_error for one of more than 2^31 elements.
    template <typename Sequence>
    const typename Sequence::value_type& Pick(const Sequence& items);

private:
    std::mt19937 m_engine;
};

template <typename Sequence>
const typename Sequence::value_type& RandomSource::Pick(const Sequence& items) {
    if (items.empty()) {
        throw std::out_of_range("Pick from an empty sequence");
    }
    if (items.size() < 2) {
        return items[0];
    }
    // The index is a 32-bit draw; a longer sequence would be cut short.
    const auto last = items.size() - 1;
    if (static_cast<std::uint64_t>(last) >
        static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("Pick from more than 2^31 elements");
    }
    return items[static_cast<std::size_t>(Uniform(0, static_cast<std::int32_t>(last)))];
}

}  // namespace numerant
