#include "gui_frame.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "accessible_description.h"
#include "answer_validator.h"
#include "application_icon.h"
#include "gtk/caret_at_start.h"
#include "gtk/field_height.h"
#include "gtk/question_field_name.h"
#include "gtk/wayland_client_size.h"
#include "gtk/x11_outer_size.h"
#include "question_generator.h"
#include "windows/dialog_keys.h"

namespace {

// What a screen reader calls the check list. No text on screen names it, and
// the user must know what its entries choose before the drill makes sense.
constexpr char kCategoryListName[] = "Categories";

void ReserveWidth(wxStaticText* label, const wxString& longestText) {
    label->SetMinSize(wxSize(label->GetTextExtent(longestText).x, wxDefaultCoord));
}

}  // namespace

GUIFrame::GUIFrame(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, kTitle, wxDefaultPosition, kSize, kStyle, wxFrameNameStr) {
    LayOutWindowControls(this, *this);

    SetAccessibleName(m_categoryList, kCategoryListName);
    m_answerText->SetValidator(AnswerValidator(&m_answerValue));

    MendForThePort();
    ConnectEvents();
}

// Here and not in each window built on the layout, so that none can leave one
// out. Before the events are connected: no handler of a window still being
// built can run.
void GUIFrame::MendForThePort() {
    // The window is laid out again below, before it is shown.
    FitFieldHeightToFont(m_answerText);
    // The window was laid out for fonts narrower than some desktops use; the
    // category list scrolls, so only the width grows.
    KeepRoomFor(LongestQuestion(), LongestVerdict());
    KeepClientSizeOnWayland(this);
    KeepOuterSizeOnX11(this);
    UseDialogKeysOnWindows(this);
    LeaveFieldUnlabelled(m_questionLabel);
    KeepCaretStillForNextQuestion(m_answerText);
    // Set here and again by the application after construction, on purpose:
    // the window has its icon whoever creates it.
    SetIcons(ApplicationIcons());
    // ATK announces a change of description only once the control has had
    // one: without an empty one now, a screen reader that caches would not
    // hear the first verdict of a run.
    ForgetVerdict();
}

wxString GUIFrame::Verdict(bool correct, const std::string& expectedAnswer) {
    return correct ? wxString("Correct!")
                   : wxString::Format("No, it's %s", wxString(expectedAnswer));
}

// The most digits: the largest number in the smallest base.
wxString GUIFrame::LongestQuestion() {
    return numerant::QuestionText(numerant::ToBaseString(numerant::kMaxNumber, numerant::kMinBase),
                                  numerant::kMinBase, numerant::kMaxBase);
}

wxString GUIFrame::LongestVerdict() {
    return Verdict(false, numerant::ToBaseString(numerant::kMaxNumber, numerant::kMinBase));
}

void GUIFrame::KeepRoomFor(const wxString& longestQuestion, const wxString& longestVerdict) {
    ReserveWidth(m_questionLabel, longestQuestion);
    ReserveWidth(m_resultLabel, longestVerdict);
    const int fittingWidth = GetSizer()->ComputeFittingWindowSize(this).x;
    if (fittingWidth > GetSize().x) {
        SetSize(fittingWidth, GetSize().y);
        Layout();
        Centre(wxBOTH);
    }
}

void GUIFrame::CheckDefaultCategories() {
    ::CheckDefaultCategories(*this);
}

void GUIFrame::AskOnScreen(const wxString& question) {
    // Named before the field takes the focus, where a screen reader reads it.
    NameFieldByQuestion(m_answerText, question);
    ::AskOnScreen(*this, *this, question);
}

void GUIFrame::CheckAll(bool checked) {
    for (unsigned int index = 0; index < m_categoryList->GetCount(); ++index) {
        m_categoryList->Check(index, checked);
    }
}

void GUIFrame::ForgetVerdict() {
    SetAccessibleDescription(m_nextButton, wxEmptyString);
    SetAccessibleDescription(m_categoryList, wxEmptyString);
}

GUIFrame::~GUIFrame() {
    ForEachConnection([this](wxWindow* control, wxEventType type, wxObjectEventFunction handler) {
        control->Disconnect(type, handler, nullptr, this);
    });
}

void GUIFrame::ConnectEvents() {
    ForEachConnection([this](wxWindow* control, wxEventType type, wxObjectEventFunction handler) {
        control->Connect(type, handler, nullptr, this);
    });
}

// One list serves connecting and disconnecting, so both run in the same order.
template <typename Apply>
void GUIFrame::ForEachConnection(Apply apply) {
    apply(m_categoryList, wxEVT_CHECKLISTBOX, wxCommandEventHandler(GUIFrame::OnCategoryToggled));
    apply(m_allButton, wxEVT_BUTTON, wxCommandEventHandler(GUIFrame::OnAllClicked));
    apply(m_defaultButton, wxEVT_BUTTON, wxCommandEventHandler(GUIFrame::OnDefaultClicked));
    apply(m_noneButton, wxEVT_BUTTON, wxCommandEventHandler(GUIFrame::OnNoneClicked));
    apply(m_answerText, wxEVT_TEXT, wxCommandEventHandler(GUIFrame::OnAnswerChanged));
    apply(m_answerText, wxEVT_TEXT_ENTER, wxCommandEventHandler(GUIFrame::OnAnswerEnter));
    apply(m_enterButton, wxEVT_BUTTON, wxCommandEventHandler(GUIFrame::OnEnterClicked));
    apply(m_nextButton, wxEVT_BUTTON, wxCommandEventHandler(GUIFrame::OnNextClicked));
}
