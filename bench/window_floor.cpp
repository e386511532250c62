// The start-up floor: the program's own window layout, GUIFrame from the same
// library the program links, with everything the layout does for every window
// built on it (the port mends, the program's icons, which the user sees in the
// title bar, the task bar and the window switcher) and the first screen the
// user sees: the default categories checked and in view, a question, the
// answer field focused, with the validator that the layout gives it. Behind it
// no engine draws, no base sets the validator's digits and every handler is
// empty. What the program spends beyond this is its own; what it spends up to
// this any program with this window pays. A change to the layout reaches both
// at once.
#include <wx/app.h>

#include "gui_frame.h"
#include "question_generator.h"

namespace {

class WindowFloorFrame : public GUIFrame {
public:
    WindowFloorFrame() : GUIFrame(nullptr) {
        CheckDefaultCategories();
        AskOnScreen(numerant::QuestionText("FF", 16, 10));
    }

protected:
    void OnCategoryToggled(wxCommandEvent&) override {}
    void OnAllClicked(wxCommandEvent&) override {}
    void OnDefaultClicked(wxCommandEvent&) override {}
    void OnNoneClicked(wxCommandEvent&) override {}
    void OnAnswerChanged(wxCommandEvent&) override {}
    void OnAnswerEnter(wxCommandEvent&) override {}
    void OnEnterClicked(wxCommandEvent&) override {}
    void OnNextClicked(wxCommandEvent&) override {}
};

}  // namespace

class WindowFloorApp : public wxApp {
public:
    bool OnInit() override {
        (new WindowFloorFrame)->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(WindowFloorApp);
