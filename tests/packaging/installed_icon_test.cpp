// Reads each installed hicolor icon as a desktop would and checks that it
// shows what the program's icon is: a white question mark on a red-orange
// disc, inside a thin ring of the same colour with a narrow transparent gap,
// and nothing outside the ring.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/init.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "icon_sizes.h"

namespace {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

const Rgba kRed{230, 81, 53, 255};
const Rgba kWhite{255, 255, 255, 255};

struct IconCase {
    int size;
    // Alpha up to which a pixel counts as clear. At 16 px the gap is a single
    // pixel that the anti-aliased edges of disc and ring reach into (alpha 4
    // was measured), which no eye can tell from clear.
    int clearAlpha;
};

void PrintTo(const IconCase& icon, std::ostream* out) {
    *out << icon.size << " px";
}

std::vector<IconCase> IconCases() {
    std::vector<IconCase> cases;
    for (const int size : kIconSizes) {
        cases.push_back({size, size <= 16 ? 8 : 0});
    }
    return cases;
}

// A run of one kind of pixel met walking in from the edge: '.' clear,
// 'R' the red, 'W' white. Blends of these are skipped.
struct PixelRun {
    char kind;
    int last;  // the run's last pixel, counted from the edge
};

class InstalledIcon : public testing::TestWithParam<IconCase> {
protected:
    void SetUp() override {
        const std::string size = std::to_string(GetParam().size);
        const std::string path = std::string(NUMERANT_ICON_DIR) + "/" + size + "x" + size +
                                 "/apps/" + NUMERANT_APP_ID + ".png";
        ASSERT_TRUE(m_image.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
        ASSERT_TRUE(m_image.HasAlpha()) << path << " has no alpha channel";
    }

    Rgba At(int x, int y) const {
        return {m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y),
                m_image.GetAlpha(x, y)};
    }

    // Distance of a pixel's centre from the icon's centre, in pixels.
    double FromCentre(int x, int y) const {
        const double centre = m_image.GetWidth() / 2.0;
        return std::hypot(x + 0.5 - centre, y + 0.5 - centre);
    }

    // Walks the middle row from the left or right edge to the centre.
    std::vector<PixelRun> WalkMiddleRow(bool fromLeft) const {
        const int size = m_image.GetWidth();
        std::vector<PixelRun> runs;
        for (int step = 0; step < size / 2; ++step) {
            const Rgba pixel = At(fromLeft ? step : size - 1 - step, size / 2);
            char kind = 0;
            if (pixel.a <= GetParam().clearAlpha) {
                kind = '.';
            } else if (pixel == kRed) {
                kind = 'R';
            } else if (pixel == kWhite) {
                kind = 'W';
            }
            if (kind == 0) {
                continue;
            }
            if (runs.empty() || runs.back().kind != kind) {
                runs.push_back({kind, step});
            } else {
                runs.back().last = step;
            }
        }
        // At the smallest sizes the ring touches the edge of the image.
        if (!runs.empty() && runs.front().kind == '.') {
            runs.erase(runs.begin());
        }
        return runs;
    }

    static std::string Kinds(const std::vector<PixelRun>& runs) {
        std::string kinds;
        for (const PixelRun& run : runs) {
            kinds += run.kind;
        }
        return kinds;
    }

    wxImage m_image;
};

TEST_P(InstalledIcon, IsASquareOfTheSizeItsFolderNames) {
    EXPECT_EQ(m_image.GetWidth(), GetParam().size);
    EXPECT_EQ(m_image.GetHeight(), GetParam().size);
}

TEST_P(InstalledIcon, IsClearOutsideTheRing) {
    // The ring is round and fits the square, so every pixel wholly outside
    // the inscribed circle, the corners among them, must be clear.
    const int size = m_image.GetWidth();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (FromCentre(x, y) > size / 2.0 + std::sqrt(0.5)) {
                ASSERT_EQ(At(x, y).a, 0) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST_P(InstalledIcon, MiddleRowMeetsRingGapAndDiscFromBothSides) {
    for (const bool fromLeft : {true, false}) {
        SCOPED_TRACE(fromLeft ? "from the left" : "from the right");
        // Ring, gap, then the disc in its exact colour beside the mark.
        EXPECT_EQ(Kinds(WalkMiddleRow(fromLeft)).substr(0, 3), "R.R");
    }
}

TEST_P(InstalledIcon, MarkIsWhiteAndLiesOnTheDisc) {
    const std::vector<PixelRun> runs = WalkMiddleRow(true);
    ASSERT_GE(runs.size(), 3u) << Kinds(runs);
    // The disc reaches out to the gap.
    const double discRadius = m_image.GetWidth() / 2.0 - (runs[1].last + 1);

    const int size = m_image.GetWidth();
    int white = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgba pixel = At(x, y);
            if (pixel.a != 255 || pixel == kRed) {
                continue;
            }
            white += pixel == kWhite ? 1 : 0;
            ASSERT_LT(FromCentre(x, y), discRadius)
                << "neither the red nor the mark, outside the disc, at " << x << "," << y;
            // Anti-aliasing blends the mark's white into the disc's red and
            // into nothing else.
            const double t = (pixel.g - kRed.g) / static_cast<double>(kWhite.g - kRed.g);
            ASSERT_GE(t, 0.0) << "pixel " << x << "," << y;
            ASSERT_LE(std::abs(pixel.r - (kRed.r + t * (kWhite.r - kRed.r))), 1.5)
                << "pixel " << x << "," << y;
            ASSERT_LE(std::abs(pixel.b - (kRed.b + t * (kWhite.b - kRed.b))), 1.5)
                << "pixel " << x << "," << y;
        }
    }
    EXPECT_GT(white, 0) << "no white mark";
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstalledIcon, testing::ValuesIn(IconCases()),
                         [](const testing::TestParamInfo<IconCase>& icon) {
                             return std::to_string(icon.param.size) + "px";
                         });

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Loading images needs the toolkit's base initialised, not a display.
    wxInitializer toolkit;
    wxImage::AddHandler(new wxPNGHandler);
    return RUN_ALL_TESTS();
}
