// Reads the program's Windows icon file and its resources, either the
// resource script compiled by the MinGW resource compiler or the resources
// linked into the cross-built program, the way the Windows shell and loader
// read an executable's resources.
#include "resource_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "icon_sizes.h"

namespace {

constexpr std::uint16_t kIconType = 3;        // RT_ICON
constexpr std::uint16_t kIconGroupType = 14;  // RT_GROUP_ICON
constexpr std::uint16_t kManifestType = 24;   // RT_MANIFEST
constexpr std::size_t kIcoEntrySize = 16;
constexpr std::size_t kGroupEntrySize = 14;

struct ExpectedImage {
    int size;
    bool png;
};

// Windows takes the first image of the best size, so the order is part of
// what ships. The 256-pixel image is stored as PNG, which keeps it small;
// the others as bitmaps, which every Windows reads.
constexpr std::size_t kImageCount = std::size(kIconSizes);

ExpectedImage Expected(std::size_t index) {
    const int size = kIconSizes[index];
    return {size, size == 256};
}

std::string Size(long width, long height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// What an image's own header says: PNG or device-independent bitmap, size,
// bits per pixel, and whether a bitmap carries all of its colour and mask.
std::string DescribeImage(const std::vector<std::uint8_t>& image) {
    static const std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (image.size() >= 33 &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), image.begin())) {
        const auto bigEndian = [&](std::size_t at) {
            return static_cast<long>(image[at]) << 24 | image[at + 1] << 16 | image[at + 2] << 8 |
                   image[at + 3];
        };
        // IHDR: width, height, bit depth, colour type (6: RGBA).
        const bool rgba8 = image[24] == 8 && image[25] == 6;
        return "PNG " + Size(bigEndian(16), bigEndian(20)) +
               (rgba8 ? " 32-bit" : " not 8-bit RGBA");
    }
    if (image.size() >= 40 && Dword(image, 0) == 40) {
        const long width = static_cast<std::int32_t>(Dword(image, 4));
        // An icon bitmap's height counts the colour rows and the mask rows.
        const long height = static_cast<std::int32_t>(Dword(image, 8)) / 2;
        const int bits = Word(image, 14);
        std::string text = "DIB " + Size(width, height) + " " + std::to_string(bits) + "-bit";
        if (Dword(image, 16) != 0) {
            text += " compressed";
        }
        const long maskStride = (width + 31) / 32 * 4;
        const long complete = 40 + width * height * bits / 8 + maskStride * height;
        if (static_cast<long>(image.size()) != complete) {
            text += ", " + std::to_string(image.size()) + " bytes instead of " +
                    std::to_string(complete);
        }
        return text;
    }
    return "neither PNG nor bitmap";
}

std::string ExpectedDescription(const ExpectedImage& expected) {
    return std::string(expected.png ? "PNG " : "DIB ") + Size(expected.size, expected.size) +
           " 32-bit";
}

// The fields that an .ico directory entry and an icon group entry share.
std::string DescribeEntry(const std::vector<std::uint8_t>& directory, std::size_t at) {
    // A width or height of 256 does not fit the byte and is stored as 0.
    const auto side = [](std::uint8_t stored) {
        return stored == 0 ? 256L : static_cast<long>(stored);
    };
    return Size(side(directory.at(at)), side(directory.at(at + 1))) + ", " +
           std::to_string(directory.at(at + 2)) + " palette colours, " +
           std::to_string(Word(directory, at + 4)) + " plane, " +
           std::to_string(Word(directory, at + 6)) + " bits";
}

std::string ExpectedEntry(const ExpectedImage& expected) {
    return Size(expected.size, expected.size) + ", 0 palette colours, 1 plane, 32 bits";
}

// The images of an .ico file in directory order; empty where an entry points
// outside the file.
std::vector<std::vector<std::uint8_t>> IcoImages(const std::vector<std::uint8_t>& ico) {
    std::vector<std::vector<std::uint8_t>> images;
    for (std::size_t i = 0; ico.size() >= 6 && i < Word(ico, 4); ++i) {
        const std::size_t entry = 6 + i * kIcoEntrySize;
        const std::size_t length = Dword(ico, entry + 8);
        const std::size_t offset = Dword(ico, entry + 12);
        images.emplace_back();
        if (offset + length <= ico.size()) {
            images.back().assign(ico.begin() + static_cast<std::ptrdiff_t>(offset),
                                 ico.begin() + static_cast<std::ptrdiff_t>(offset + length));
        }
    }
    return images;
}

// The attributes of every element `tag` in a small XML text.
std::vector<std::map<std::string, std::string>> Elements(const std::string& xml,
                                                         const std::string& tag) {
    const std::regex element("<" + tag + R"(\s([^>]*)>)");
    const std::regex attribute(R"re(([\w:]+)\s*=\s*"([^"]*)")re");
    std::vector<std::map<std::string, std::string>> found;
    for (auto e = std::sregex_iterator(xml.begin(), xml.end(), element);
         e != std::sregex_iterator(); ++e) {
        const std::string inside = (*e)[1];
        auto& attributes = found.emplace_back();
        for (auto a = std::sregex_iterator(inside.begin(), inside.end(), attribute);
             a != std::sregex_iterator(); ++a) {
            attributes[(*a)[1]] = (*a)[2];
        }
    }
    return found;
}

TEST(WindowsIconFile, ListsItsImagesInOrderEachAsItsEntrySays) {
    const auto ico = ReadBytes(NUMERANT_ICO_FILE);
    ASSERT_GE(ico.size(), 6u) << NUMERANT_ICO_FILE;
    EXPECT_EQ(Word(ico, 0), 0);
    EXPECT_EQ(Word(ico, 2), 1) << "not an icon file";
    ASSERT_EQ(Word(ico, 4), kImageCount);
    ASSERT_GE(ico.size(), 6 + kImageCount * kIcoEntrySize);

    const auto images = IcoImages(ico);
    for (std::size_t i = 0; i < kImageCount; ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1) + " of the directory");
        EXPECT_EQ(DescribeEntry(ico, 6 + i * kIcoEntrySize), ExpectedEntry(Expected(i)));
        EXPECT_EQ(DescribeImage(images[i]), ExpectedDescription(Expected(i)));
    }
}

// The attributes of the manifest's assembly identity of that name, none if
// it names no such assembly.
std::map<std::string, std::string> AssemblyIdentity(const std::string& manifest,
                                                    const std::string& name) {
    for (const auto& identity : Elements(manifest, "assemblyIdentity")) {
        const auto found = identity.find("name");
        if (found != identity.end() && found->second == name) {
            return identity;
        }
    }
    return {};
}

class CompiledResources : public testing::Test {
protected:
    void SetUp() override {
        m_resources = ParseResources(ReadBytes(NUMERANT_RES_FILE));
        ASSERT_FALSE(m_resources.empty()) << "no resources in " << NUMERANT_RES_FILE;
    }

    std::vector<const Resource*> OfType(std::uint16_t type) const {
        std::vector<const Resource*> found;
        for (const Resource& resource : m_resources) {
            if (resource.type.number == type) {
                found.push_back(&resource);
            }
        }
        return found;
    }

    const Resource* Find(std::uint16_t type, const ResourceId& name) const {
        for (const Resource* resource : OfType(type)) {
            if (resource->name.number == name.number && resource->name.name == name.name) {
                return resource;
            }
        }
        return nullptr;
    }

    std::vector<Resource> m_resources;
};

TEST_F(CompiledResources, IconGroupAaaaHoldsTheIconFilesImagesInOrder) {
    // Resource names are case-insensitive; the compiler stores them upper-case.
    const Resource* group = Find(kIconGroupType, {std::nullopt, "AAAA"});
    ASSERT_NE(group, nullptr) << "no icon group AAAA";
    const auto& directory = group->data;
    ASSERT_GE(directory.size(), 6u);
    EXPECT_EQ(Word(directory, 2), 1) << "not an icon group";
    ASSERT_EQ(Word(directory, 4), kImageCount);
    ASSERT_EQ(directory.size(), 6 + kImageCount * kGroupEntrySize);

    const auto icoImages = IcoImages(ReadBytes(NUMERANT_ICO_FILE));
    ASSERT_EQ(icoImages.size(), kImageCount);
    for (std::size_t i = 0; i < kImageCount; ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1) + " of the group");
        const std::size_t entry = 6 + i * kGroupEntrySize;
        EXPECT_EQ(DescribeEntry(directory, entry), ExpectedEntry(Expected(i)));
        const Resource* image = Find(kIconType, {Word(directory, entry + 12), ""});
        ASSERT_NE(image, nullptr) << "the group names an icon that is not there";
        EXPECT_EQ(Dword(directory, entry + 8), image->data.size());
        EXPECT_EQ(DescribeImage(image->data), ExpectedDescription(Expected(i)));
        EXPECT_TRUE(image->data == icoImages[i]) << "differs from the icon file's image";
    }
}

TEST_F(CompiledResources, IconGroupAaaaSortsAheadOfTheToolkitsGroups) {
    // The linker sorts named resources by their upper-case names and the shell
    // shows the first icon group as the program file's icon.
    std::vector<std::string> names;
    for (const Resource* group : OfType(kIconGroupType)) {
        if (!group->name.number) {
            names.push_back(group->name.name);
        }
    }
    ASSERT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.rfind("WXICON_", 0) == 0;
    })) << "the toolkit's resources were not included";
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.front(), "AAAA");
}

TEST_F(CompiledResources,
       ManifestIsResourceOneAsksNoElevationThemesTheControlsAndClaimsNoDpiAwareness) {
    const auto manifests = OfType(kManifestType);
    ASSERT_EQ(manifests.size(), 1u);
    // CREATEPROCESS_MANIFEST_RESOURCE_ID: the one the loader applies.
    EXPECT_EQ(manifests[0]->name.number, 1);
    const std::string text(manifests[0]->data.begin(), manifests[0]->data.end());
    const auto source = ReadBytes(NUMERANT_MANIFEST_FILE);
    ASSERT_EQ(text, std::string(source.begin(), source.end())) << "not the program's own manifest";

    auto levels = Elements(text, "requestedExecutionLevel");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["level"], "asInvoker");
    EXPECT_EQ(levels[0]["uiAccess"], "false");

    auto controls = AssemblyIdentity(text, "Microsoft.Windows.Common-Controls");
    EXPECT_EQ(controls["type"], "win32");
    EXPECT_EQ(controls["version"], "6.0.0.0");
    // Any architecture: the loader binds the one that matches the process,
    // and an x86 assembly cannot be bound into the 64-bit program.
    EXPECT_EQ(controls["processorArchitecture"], "*");
    EXPECT_EQ(controls["language"], "*");
    // Both the old dpiAware and the newer dpiAwareness element.
    EXPECT_EQ(text.find("dpiAware"), std::string::npos) << "the manifest declares DPI awareness";
}

// Windows reads an assembly's version as four numbers; the project's has
// three, or fewer, and the missing ones are 0.
std::string FourPartVersion(std::string version) {
    for (auto parts = std::count(version.begin(), version.end(), '.') + 1; parts < 4; ++parts) {
        version += ".0";
    }
    return version;
}

TEST_F(CompiledResources, ManifestNamesTheProgramByTheProjectsVersion) {
    const auto manifests = OfType(kManifestType);
    ASSERT_EQ(manifests.size(), 1u);
    auto identity = AssemblyIdentity(
        std::string(manifests[0]->data.begin(), manifests[0]->data.end()), "Numerant");
    ASSERT_FALSE(identity.empty()) << "the manifest names no assembly Numerant";
    EXPECT_EQ(identity["version"], FourPartVersion(NUMERANT_PROJECT_VERSION));
    EXPECT_EQ(identity["type"], "win32");
}

#ifdef NUMERANT_RES_IS_EXECUTABLE
// The processor of an executable, from its PE header's machine field, by the
// name that a manifest's processorArchitecture gives it.
std::string PeProcessor(const std::vector<std::uint8_t>& exe) {
    if (exe.size() < 0x40 || Word(exe, 0) != 0x5A4D) {  // "MZ"
        return "not an executable";
    }
    const std::size_t header = Dword(exe, 0x3C);
    if (header + 6 > exe.size() || Dword(exe, header) != 0x00004550) {  // "PE\0\0"
        return "no PE header";
    }
    switch (Word(exe, header + 4)) {
        case 0x8664:
            return "amd64";
        case 0x014C:
            return "x86";
        case 0xAA64:
            return "arm64";
        default:
            return "machine " + std::to_string(Word(exe, header + 4));
    }
}

TEST_F(CompiledResources, ManifestNamesTheExecutablesOwnProcessor) {
    const auto manifests = OfType(kManifestType);
    ASSERT_EQ(manifests.size(), 1u);
    auto identity = AssemblyIdentity(
        std::string(manifests[0]->data.begin(), manifests[0]->data.end()), "Numerant");
    ASSERT_FALSE(identity.empty()) << "the manifest names no assembly Numerant";
    // The manifest speaks for the program: it must name the processor that
    // the program is built for.
    EXPECT_EQ(identity["processorArchitecture"], PeProcessor(ReadBytes(NUMERANT_RES_FILE)));
}
#endif

}  // namespace
