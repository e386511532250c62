#include <gtest/gtest.h>

#include <wx/font.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "field_height.h"
#include "pump_events_until.h"

namespace {

// GTK takes a field's font into its own sizes only when it first lays the
// window out, after the window has been built; a font larger than the theme's
// least field height shows whether the field follows it there.
TEST(FieldHeightTest, AFieldIsAsTallAsItsTextInAnyFont) {
    for (const int points : {wxNORMAL_FONT->GetPointSize(), 36}) {
        SCOPED_TRACE(points);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "field");
        auto* field = new wxTextCtrl(frame, wxID_ANY);
        field->SetFont(wxFont(wxFontInfo(points)));
        FitFieldHeightToFont(field);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(field, 0, wxALL, 5);
        frame->SetSizer(sizer);
        frame->Show();
        const int textHeight = field->GetTextExtent("0123456789").y;
        EXPECT_TRUE(PumpEventsUntil([&] {
            return field->IsShownOnScreen() && field->GetSize().y >= textHeight;
        })) << "the field is " << field->GetSize().y << " px high, its text " << textHeight;
        frame->Destroy();
        PumpEventsUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }
}

}  // namespace
