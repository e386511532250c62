// The toolkit's own window: the main window's controls, texts and fonts, laid
// out by the layout's own code on a plain wxFrame of its title and style,
// with the program's icons, the toolkit's text validator and the layout's own
// first screen (the default categories checked and in view, a question, the
// focus in the answer field), but nothing that the program mends for a port.
// Against it, the start-up bench shows what those mends cost.
//
// The frame is asked for the window's outer size, grown by WIDTH and HEIGHT
// pixels when they are given: without the program's mends a Wayland
// compositor gets a smaller window from the same request, and the bench asks
// for the size that gives the program's.
//   numerant_floor_toolkit [WIDTH HEIGHT]
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "application_icon.h"
#include "gui_frame.h"
#include "question_generator.h"
#include "window_controls.h"

namespace {

class ToolkitFloorFrame : public wxFrame {
public:
    explicit ToolkitFloorFrame(const wxSize& size)
        : wxFrame(nullptr, wxID_ANY, GUIFrame::kTitle, wxDefaultPosition, size, GUIFrame::kStyle) {
        LayOutWindowControls(this, m_controls);
        m_controls.m_answerText->SetValidator(
            wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST, &m_answer));
        SetIcons(ApplicationIcons());

        CheckDefaultCategories(m_controls);
        AskOnScreen(*this, m_controls, numerant::QuestionText("FF", 16, 10));
    }

private:
    WindowControls m_controls;
    wxString m_answer;
};

}  // namespace

class ToolkitFloorApp : public wxApp {
public:
    bool OnInit() override {
        long width = 0;
        long height = 0;
        if (argc == 3 && !(argv[1].ToLong(&width) && argv[2].ToLong(&height))) {
            return false;
        }
        const wxSize growth(static_cast<int>(width), static_cast<int>(height));
        (new ToolkitFloorFrame(GUIFrame::kSize + growth))->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(ToolkitFloorApp);
