// The least a wxWidgets program can do to open Numerant's window: one empty
// frame with the main window's title, size and style, and nothing in it.
// Start-up time and memory of the real program are measured against it.
#include <wx/app.h>
#include <wx/frame.h>

namespace {

// The main window's style and its size before it grows to fit its texts.
constexpr long kStyle =
    wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL | wxWANTS_CHARS;
const wxSize kSize(510, 340);

}  // namespace

class FloorApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Numerant", wxDefaultPosition, kSize, kStyle);
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(FloorApp);
