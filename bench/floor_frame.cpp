// The least a wxWidgets program can do to open Numerant's window: one empty
// frame with the main window's title, size and style, and nothing in it: the
// second floor, beside the window floor. Only the style is taken from the
// window's layout class; nothing else of the program is in it.
#include <wx/app.h>
#include <wx/frame.h>

#include "gui_frame.h"

namespace {

// The size before the main window grows to fit its texts.
const wxSize kSize(510, 340);

}  // namespace

class FloorApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "Numerant", wxDefaultPosition, kSize, GUIFrame::kStyle);
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(FloorApp);
