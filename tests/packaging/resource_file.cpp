/*
 * Extracts resources, each with a type, a name and its data, from a compiled resource file or from
 * a PE executable. ParseResources looks at the first two bytes and hands over to one of two
 * parsers. The first walks a flat list of entries; the second maps image addresses to file offsets
 * through the section table and descends a three-level directory tree. Both read numbers through
 * Word and Dword, which throw std::out_of_range past the end of the bytes, so a damaged file can
 * end in an exception as well as in a shorter list.
 */
#include "resource_file.h"

#include <cstddef>
#include <fstream>
#include <iterator>

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that can't be opened yields no bytes, not an error.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint16_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Little-endian: the bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

std::uint32_t Dword(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Widened before the shift, as a 16-bit value would promote to a signed int and could shift
    // into its sign bit.
    return static_cast<std::uint32_t>(Word(bytes, at)) |
           static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16;
}

namespace {

std::size_t AlignToDword(std::size_t at) {
    // Rounds up to a multiple of four: 37 becomes 40, and 40 stays.
    return (at + 3) & ~std::size_t{3};
}

// An id is 0xFFFF followed by a number, or a NUL-terminated UTF-16 string.
ResourceId ReadId(const std::vector<std::uint8_t>& bytes, std::size_t& at) {
    ResourceId id;
    // Moves `at` past the id in both forms, so that a second call reads the id that follows.
    if (Word(bytes, at) == 0xFFFF) {
        id.number = Word(bytes, at + 2);
        at += 4;
        return id;
    }
    for (std::uint16_t unit = Word(bytes, at); unit != 0; unit = Word(bytes, at)) {
        // Anything beyond ASCII becomes '?', so different names can come out alike.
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
    // An entry starts with two four-byte sizes; a shorter tail is ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t dataSize = Dword(bytes, at);
        const std::uint32_t headerSize = Dword(bytes, at + 4);
        // Subtractions, not sums: on a 32-bit machine a sum could wrap past a
        // size read from a damaged file.
        const std::size_t left = bytes.size() - at;
        // The two sizes and two ids of at least four bytes each make 16. The header is checked
        // against what is left first, so the last subtraction can't wrap. A bad entry ends the
        // walk and keeps those already read.
        if (headerSize < 16 || headerSize > left || dataSize > left - headerSize) {
            break;
        }
        std::size_t field = at + 8;
        Resource resource;
        resource.type = ReadId(bytes, field);
        resource.name = ReadId(bytes, field);
        const auto data = bytes.begin() + static_cast<std::ptrdiff_t>(at + headerSize);
        resource.data.assign(data, data + static_cast<std::ptrdiff_t>(dataSize));
        // The file opens with an empty entry that only marks the format.
        if (!(resource.type.number == 0 && resource.name.number == 0)) {
            resources.push_back(std::move(resource));
        }
        // Entries start on four-byte boundaries: a 32-byte header at 0 with 5 bytes of data ends
        // at 37, and the next entry is at 40.
        at = AlignToDword(at + headerSize + dataSize);
    }
    return resources;
}

namespace {

constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::size_t kResourceDirectoryIndex = 2;  // IMAGE_DIRECTORY_ENTRY_RESOURCE

// Where a section lies in the loaded image, and where its bytes start in the file.
struct Section {
    std::uint32_t address;
    std::uint32_t size;
    std::uint32_t fileOffset;
};

class PeImage {
public:
    explicit PeImage(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    // The order matters: the sections must be known before an address can be turned into an
    // offset, and the root before any directory is read. It appends to m_sections, so it is meant
    // to run once per object.
    std::vector<Resource> Resources() {
        if (m_bytes.size() < 0x40 || Word(m_bytes, 0) != 0x5A4D) {  // "MZ"
            return {};
        }
        // The size test above guarantees that the four bytes at 0x3C exist.
        const std::size_t pe = Dword(m_bytes, 0x3C);
        if (Dword(m_bytes, pe) != 0x00004550) {  // "PE\0\0"
            return {};
        }
        const std::size_t sectionCount = Word(m_bytes, pe + 6);
        // The signature takes 4 bytes and the file header 20.
        const std::size_t optional = pe + 24;
        const std::size_t optionalSize = Word(m_bytes, pe + 20);
        // PE32+ (64-bit) has wider fields ahead of the data directories.
        const std::size_t directories = optional + (Word(m_bytes, optional) == 0x20B ? 112 : 96);
        for (std::size_t i = 0; i < sectionCount; ++i) {
            // Section headers of 40 bytes each follow the optional header, whose length comes from
            // the file because it varies.
            const std::size_t header = optional + optionalSize + i * 40;
            m_sections.push_back({Dword(m_bytes, header + 12), Dword(m_bytes, header + 8),
                                  Dword(m_bytes, header + 20)});
        }
        const std::uint32_t rootAddress = Dword(m_bytes, directories + kResourceDirectoryIndex * 8);
        if (rootAddress == 0) {
            return {};
        }
        m_root = FileOffset(rootAddress);
        std::vector<Resource> resources;
        // Three levels: type, name, language; each directory lists its named
        // entries first, then its numbered ones, both in ascending order.
        ForEachEntry(0, [&](const ResourceId& type, std::uint32_t names) {
            ForEachEntry(names, [&](const ResourceId& name, std::uint32_t languages) {
                ForEachEntry(languages, [&](const ResourceId&, std::uint32_t entry) {
                    const std::size_t at = m_root + entry;
                    // Directory offsets count from the root, but a data entry holds an image
                    // address, which has to go through the sections.
                    const std::size_t data = FileOffset(Dword(m_bytes, at));
                    const std::size_t size = Dword(m_bytes, at + 4);
                    // An address outside every section maps to the file's size, so any data there
                    // fails this test and is left out.
                    if (data + size > m_bytes.size()) {
                        return;
                    }
                    // The language is dropped: a resource in two languages appears twice with the
                    // same type and name.
                    Resource resource{type, name, {}};
                    resource.data.assign(
                        m_bytes.begin() + static_cast<std::ptrdiff_t>(data),
                        m_bytes.begin() + static_cast<std::ptrdiff_t>(data + size));
                    resources.push_back(std::move(resource));
                });
            });
        });
        return resources;
    }

private:
    std::size_t FileOffset(std::uint32_t address) const {
        for (const Section& section : m_sections) {
            if (address >= section.address && address < section.address + section.size) {
                // With a section at 0x3000 stored at 0x1200, address 0x3010 gives 0x1210.
                return section.fileOffset + (address - section.address);
            }
        }
        return m_bytes.size();
    }

    // The entry's id and the offset, from the start of the resources, that
    // it points to (a subdirectory, or the data entry at the last level).
    template <typename Visit>
    void ForEachEntry(std::uint32_t directory, Visit visit) const {
        const std::size_t at = m_root + (directory & ~kHighBit);
        // A directory has a 16-byte header whose last two words count the named and the numbered
        // entries.
        const std::size_t count = Word(m_bytes, at + 12) + Word(m_bytes, at + 14);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entry = at + 16 + i * 8;
            const std::uint32_t nameField = Dword(m_bytes, entry);
            ResourceId id;
            if (nameField & kHighBit) {
                const std::size_t name = m_root + (nameField & ~kHighBit);
                // Names here carry their length in front instead of a terminator.
                for (std::size_t unit = 0; unit < Word(m_bytes, name); ++unit) {
                    const std::uint16_t c = Word(m_bytes, name + 2 + unit * 2);
                    id.name += c < 0x80 ? static_cast<char>(c) : '?';
                }
            } else {
                id.number = static_cast<std::uint16_t>(nameField);
            }
            // The high bit only tells a subdirectory from a data entry; the nesting of the callers
            // already settles that, so it is masked off.
            visit(id, Dword(m_bytes, entry + 4) & ~kHighBit);
        }
    }

    // Held by reference, so the bytes must outlive this object.
    const std::vector<std::uint8_t>& m_bytes;
    std::vector<Section> m_sections;
    std::size_t m_root = 0;
};

}  // namespace

std::vector<Resource> ParsePeFile(const std::vector<std::uint8_t>& bytes) {
    return PeImage(bytes).Resources();
}

std::vector<Resource> ParseResources(const std::vector<std::uint8_t>& bytes) {
    // Input shorter than two bytes goes to the resource file parser, which returns an empty list
    // for it.
    const bool executable = bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z';
    return executable ? ParsePeFile(bytes) : ParseResFile(bytes);
}
