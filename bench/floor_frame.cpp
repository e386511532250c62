// The least a wxWidgets program can do to open Numerant's window: one empty
// frame with the main window's title, size and style, and nothing in it: the
// second floor, beside the window floor. The three are taken from the window's
// layout class, whose header defines them; nothing else of the program is in
// it, and nothing of it is linked.
#include <wx/app.h>
#include <wx/frame.h>

#include "gui_frame.h"

class FloorApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, GUIFrame::kTitle, wxDefaultPosition,
                                  GUIFrame::kSize, GUIFrame::kStyle);
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(FloorApp);
