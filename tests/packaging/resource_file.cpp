#include "resource_file.h"

#include <fstream>
#include <iterator>

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint16_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

std::uint32_t Dword(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(Word(bytes, at)) |
           static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16;
}

namespace {

std::size_t AlignToDword(std::size_t at) {
    return (at + 3) & ~std::size_t{3};
}

// An id is 0xFFFF followed by a number, or a NUL-terminated UTF-16 string.
ResourceId ReadId(const std::vector<std::uint8_t>& bytes, std::size_t& at) {
    ResourceId id;
    if (Word(bytes, at) == 0xFFFF) {
        id.number = Word(bytes, at + 2);
        at += 4;
        return id;
    }
    for (std::uint16_t unit = Word(bytes, at); unit != 0; unit = Word(bytes, at)) {
        id.name += unit < 0x80 ? static_cast<char>(unit) : '?';
        at += 2;
    }
    at += 2;
    return id;
}

}  // namespace

std::vector<Resource> ParseResFile(const std::vector<std::uint8_t>& bytes) {
    std::vector<Resource> resources;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t dataSize = Dword(bytes, at);
        const std::uint32_t headerSize = Dword(bytes, at + 4);
        if (headerSize < 16 || at + headerSize + dataSize > bytes.size()) {
            break;
        }
        std::size_t field = at + 8;
        Resource resource;
        resource.type = ReadId(bytes, field);
        resource.name = ReadId(bytes, field);
        const auto data = bytes.begin() + static_cast<std::ptrdiff_t>(at + headerSize);
        resource.data.assign(data, data + dataSize);
        // The file opens with an empty entry that only marks the format.
        if (!(resource.type.number == 0 && resource.name.number == 0)) {
            resources.push_back(std::move(resource));
        }
        at = AlignToDword(at + headerSize + dataSize);
    }
    return resources;
}
