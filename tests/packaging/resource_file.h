#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The bytes of a file, empty if it cannot be read.
std::vector<std::uint8_t> ReadBytes(const std::string& path);

/// Little-endian fields at `at`, as Windows stores them.
std::uint16_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at);
std::uint32_t Dword(const std::vector<std::uint8_t>& bytes, std::size_t at);

/// A resource type or name: a number, or a string (kept as ASCII).
struct ResourceId {
    std::optional<std::uint16_t> number;
    std::string name;
};

struct Resource {
    ResourceId type;
    ResourceId name;
    std::vector<std::uint8_t> data;
};

/// The resources of a compiled .res file, in file order. Stops at the first
/// header that does not fit, so a truncated file yields fewer resources.
std::vector<Resource> ParseResFile(const std::vector<std::uint8_t>& bytes);

/// The resources linked into a Windows executable, in the order of its
/// resource directory (type, then name, then language). A resource whose data
/// lies outside the file is left out.
std::vector<Resource> ParsePeFile(const std::vector<std::uint8_t>& bytes);

/// The resources of either kind of file, told apart by the executable's
/// "MZ" signature.
std::vector<Resource> ParseResources(const std::vector<std::uint8_t>& bytes);
