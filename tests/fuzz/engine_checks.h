#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

/// A promise of the engine that an input broke; what() names it.
class BrokenPromise : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the bytes as a list of calls into the engine's entry points that
/// take values, makes them, and throws BrokenPromise at the first result that
/// the engine does not promise. Any other exception escapes as a fault.
void CheckEngineCalls(const std::uint8_t* data, std::size_t size);

/// Writes calls in the form that CheckEngineCalls reads, for fixed inputs.
class EngineCalls {
public:
    EngineCalls& Mix(const std::vector<std::uint32_t>& words, std::uint16_t generated);
    EngineCalls& ToBaseString(std::int32_t value, std::int32_t base);
    EngineCalls& Uniform(std::int32_t lo, std::int32_t hi);
    EngineCalls& Pick(std::uint64_t size);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    template <typename Int>
    void Put(Int value);

    std::vector<std::uint8_t> m_bytes;
};
