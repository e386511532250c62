#include <gtest/gtest.h>

#include <wx/font.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "gtk/field_height.h"
#include "pump_events_until.h"

namespace {

#ifdef __WXGTK__
// A setting of the desktop as GTK gets it, changed for one case and put back
// when the case ends.
class DesktopSetting {
public:
    DesktopSetting(const char* name, int value) : m_name(name) {
        g_object_get(gtk_settings_get_default(), name, &m_old, nullptr);
        g_object_set(gtk_settings_get_default(), name, value, nullptr);
    }
    ~DesktopSetting() { g_object_set(gtk_settings_get_default(), m_name, m_old, nullptr); }
    DesktopSetting(const DesktopSetting&) = delete;
    DesktopSetting& operator=(const DesktopSetting&) = delete;

private:
    const char* m_name;
    int m_old = 0;
};

// The desktop's text scaling, which GNOME's "Large Text" and a font scaling
// factor set, reaches GTK as the resolution fonts are drawn at. It scales a
// font given in points, such as the answer field's, where a change of the
// desktop's font name would not reach it.
int ScaledTextResolution(int times) {
    int dpi = 0;
    g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &dpi, nullptr);
    // -1 stands for the X server's resolution, 96 dots per inch under Xvfb.
    return (dpi > 0 ? dpi : 96 * 1024) * times;
}
#endif

constexpr const char* kDigits = "0123456789";

// The field, once on screen, is at least as tall as its digits.
::testing::AssertionResult FitsItsText(wxTextCtrl* field) {
    const auto fits = [field] {
        return field->IsShownOnScreen() && field->GetSize().y >= field->GetTextExtent(kDigits).y;
    };
    if (PumpEventsUntil(fits)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the field is " << field->GetSize().y << " px high, its text "
           << field->GetTextExtent(kDigits).y;
}

// GTK takes a field's font into its own sizes only when it first lays the
// window out, after the window has been built; a font larger than the theme's
// least field height shows whether the field follows it there. The desktop's
// text can grow and shrink later, while the window is open; the field must
// follow then too, both ways, without the window being resized.
TEST(FieldHeightTest, AFieldIsAsTallAsItsTextInAnyFont) {
    struct Case {
        const char* what;
        int points;
        int desktopTextScale;
        bool desktopAnimations;
    };
    const Case cases[] = {
        {"the theme's size", wxNORMAL_FONT->GetPointSize(), 1, true},
        {"36 points", 36, 1, true},
#ifdef __WXGTK__
        {"20 points, then the desktop's text twice as large and back", 20, 2, true},
        // The theme's transition then no longer redraws the field as the text
        // grows.
        {"the same with the desktop's animations off", 20, 2, false},
#endif
    };
    for (const Case& fontCase : cases) {
        SCOPED_TRACE(fontCase.what);
#ifdef __WXGTK__
        const DesktopSetting animations("gtk-enable-animations", fontCase.desktopAnimations);
#endif
        auto* frame = new wxFrame(nullptr, wxID_ANY, "field");
        auto* field = new wxTextCtrl(frame, wxID_ANY);
        field->SetFont(wxFont(wxFontInfo(fontCase.points)));
        FitFieldHeightToFont(field);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(field, 0, wxALL, 5);
        frame->SetSizer(sizer);
        frame->Show();
        EXPECT_TRUE(FitsItsText(field));
#ifdef __WXGTK__
        if (fontCase.desktopTextScale != 1) {
            const int textBefore = field->GetTextExtent(kDigits).y;
            const int heightBefore = field->GetSize().y;
            {
                const DesktopSetting larger("gtk-xft-dpi",
                                            ScaledTextResolution(fontCase.desktopTextScale));
                EXPECT_TRUE(PumpEventsUntil(
                    [&] { return field->GetTextExtent(kDigits).y > textBefore; }))
                    << "the desktop's text scaling did not reach the field's font";
                EXPECT_TRUE(FitsItsText(field)) << "after the desktop's text grew";
            }
            // "Large Text" turned off again: the field shrinks back with its
            // text, to the height it had at first, not a pixel taller.
            EXPECT_TRUE(PumpEventsUntil(
                [&] { return field->GetTextExtent(kDigits).y == textBefore; }))
                << "the desktop's text did not shrink back";
            EXPECT_TRUE(PumpEventsUntil([&] { return field->GetSize().y == heightBefore; }))
                << "after the desktop's text shrank back the field is " << field->GetSize().y
                << " px high, " << heightBefore << " px at first";
            EXPECT_TRUE(FitsItsText(field)) << "after the desktop's text shrank back";
        }
#endif
        frame->Destroy();
        PumpEventsUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }
}

}  // namespace
