// The start-up floor: the program's own window layout, GUIFrame from the same
// library the program links, with the program's icons (the user sees them in
// the title bar, the task bar and the window switcher) and the first screen
// the user sees: the default categories checked and in view, a question, the
// answer field focused. Behind it no engine draws, no validator filters and
// every handler is empty. What the program spends beyond this is its own;
// what it spends up to this any program with this window pays. A change to
// the layout reaches both at once.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "application_icon.h"
#include "conversion_categories.h"
#include "gui_frame.h"
#include "question_generator.h"
#include "wx_forms_frame.h"

namespace {

class WindowFloorFrame : public GUIFrame {
public:
    WindowFloorFrame()
        : GUIFrame(nullptr, wxID_ANY, WxFormsFrame::kTitle, wxDefaultPosition,
                   WxFormsFrame::kSize, kStyle) {
        KeepRoomFor(WxFormsFrame::LongestQuestion(), WxFormsFrame::LongestVerdict());
        SetIcons(ApplicationIcons());
        for (const unsigned int index : numerant::kDefaultCategories) {
            m_categoryList->Check(index, true);
        }
        m_categoryList->SetFirstItem(static_cast<int>(numerant::kDefaultCategories[0]));
        m_questionLabel->SetLabel(numerant::QuestionText("FF", 16, 10));
        m_answerText->SetFocus();
        m_resultLabel->SetLabel(wxEmptyString);
        m_enterButton->Enable(false);
        SetDefaultItem(m_enterButton);
        m_enterButton->SetDefault();
        Layout();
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
