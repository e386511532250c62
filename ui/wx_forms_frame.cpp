#include "wx_forms_frame.h"

#include <sstream>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "accessible_description.h"
#include "answer_validator.h"
#include "application_icon.h"
#include "conversion_categories.h"
#include "field_height.h"
#include "wayland_client_size.h"
#include "windows_dialog_keys.h"

namespace {

// The field admits small letters too, and "ff" for "FF" is a right answer.
bool SameAnswer(std::string answer, const std::string& expected) {
    for (char& c : answer) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return answer == expected;
}

}  // namespace

const wxString WxFormsFrame::kTitle = "Numerant";
const wxSize WxFormsFrame::kSize(510, 340);

WxFormsFrame::WxFormsFrame(wxWindow* parent)
    : GUIFrame(parent, wxID_ANY, kTitle, wxDefaultPosition, kSize, kStyle) {
    // The window is laid out again below, before it is shown.
    FitFieldHeightToFont(m_answerText);
    // The window was laid out for fonts narrower than some desktops use; the
    // category list scrolls, so only the width grows.
    KeepRoomFor(LongestQuestion(), LongestVerdict());
    KeepClientSizeOnWayland(this);
    UseDialogKeysOnWindows(this);
    // Set here and again by the application after construction, on purpose:
    // the window has its icon whoever creates it.
    SetIcons(ApplicationIcons());
    // ATK announces a change of description only once the control has had
    // one: without an empty one now, a screen reader that caches would not
    // hear the first verdict of a run.
    ForgetVerdict();
    wxCommandEvent none;
    OnDefaultClicked(none);
    NewQuestion();
}

WxFormsFrame::~WxFormsFrame() = default;

// The most digits: the largest number in the smallest base.
wxString WxFormsFrame::LongestQuestion() {
    return numerant::QuestionText(numerant::ToBaseString(numerant::kMaxNumber, numerant::kMinBase),
                                  numerant::kMinBase, numerant::kMaxBase);
}

wxString WxFormsFrame::LongestVerdict() {
    return Verdict(false, numerant::ToBaseString(numerant::kMaxNumber, numerant::kMinBase));
}

wxString WxFormsFrame::Verdict(bool correct, const std::string& expectedAnswer) {
    return correct ? wxString("Correct!")
                   : wxString::Format("No, it's %s", wxString(expectedAnswer));
}

void WxFormsFrame::NewQuestion() {
    if (!m_answerText->IsEnabled()) {
        ForgetVerdict();
    }
    const std::string question = m_generator.NextQuestion();
    m_questionLabel->SetLabel(wxString(question));
    SetAnswerValidator(m_generator.m_toBase);
    m_answerText->Enable(true);
    // On GTK a text control's label is not its text; Clear() empties it on
    // every port and reports the change like typing would.
    m_answerText->Clear();
    m_answerText->SetFocus();
    m_resultLabel->SetLabel(wxEmptyString);
    m_enterButton->Enable(false);
    // Both on purpose: the frame's default item and the button's own default look.
    SetDefaultItem(m_enterButton);
    m_enterButton->SetDefault();
    // A longer label grows from its old corner; laying out centres it again.
    Layout();
}

std::string WxFormsFrame::ReadAnswer() const {
    std::ostringstream answer;
    answer << m_answerText->GetValue();
    return answer.str();
}

void WxFormsFrame::SetAnswerValidator(std::int32_t base) {
    auto validator = dynamic_cast<const AnswerValidator&>(*m_answerText->GetValidator());
    wxString digits;
    for (std::int32_t value = 0; value < base; ++value) {
        if (value <= 9) {
            digits += wxUniChar('0' + value);
        } else {
            digits += wxUniChar('A' + value - 10);
            digits += wxUniChar('a' + value - 10);
        }
    }
    validator.SetCharIncludes(digits);
    m_answerText->SetValidator(validator);
}

// Appends only: every caller empties the pool just before.
void WxFormsFrame::RebuildPool() {
    for (unsigned int index = 0; index < numerant::kConversionCategories.size(); ++index) {
        if (m_categoryList->IsChecked(index)) {
            numerant::AppendCategoryPairs(m_generator, numerant::kConversionCategories[index]);
        }
    }
}

void WxFormsFrame::CheckAll(bool checked) {
    for (unsigned int index = 0; index < m_categoryList->GetCount(); ++index) {
        m_categoryList->Check(index, checked);
    }
}

// Check marks that the program sets raise no toggle event, so whatever sets
// them rebuilds the pool and updates Next itself. The toggle handler then
// rebuilds the pool a second time, with the same result: on purpose, so that
// it runs exactly as it does for a user's toggle.
void WxFormsFrame::ApplyCheckMarks() {
    m_generator.m_pool.clear();
    RebuildPool();
    wxCommandEvent none;
    OnCategoryToggled(none);
}

void WxFormsFrame::OnCategoryToggled(wxCommandEvent&) {
    m_generator.m_pool.clear();
    RebuildPool();
    // Disabled, then enabled once per checked entry: the same end state as
    // enabling it if any entry is checked.
    m_nextButton->Enable(false);
    for (unsigned int index = 0; index < m_categoryList->GetCount(); ++index) {
        if (m_categoryList->IsChecked(index)) {
            m_nextButton->Enable(true);
        }
    }
}

void WxFormsFrame::OnAllClicked(wxCommandEvent&) {
    CheckAll(true);
    ApplyCheckMarks();
}

void WxFormsFrame::OnDefaultClicked(wxCommandEvent&) {
    CheckAll(false);
    for (const unsigned int index : numerant::kDefaultCategories) {
        m_categoryList->Check(index, true);
    }
    // Below the first rows, where a new user would see only empty boxes.
    m_categoryList->SetFirstItem(static_cast<int>(numerant::kDefaultCategories[0]));
    ApplyCheckMarks();
}

void WxFormsFrame::OnNoneClicked(wxCommandEvent&) {
    CheckAll(false);
    ApplyCheckMarks();
}

void WxFormsFrame::OnAnswerChanged(wxCommandEvent&) {
    m_enterButton->Enable(!ReadAnswer().empty());
}

void WxFormsFrame::OnAnswerEnter(wxCommandEvent&) {
    wxCommandEvent none;
    OnEnterClicked(none);
}

void WxFormsFrame::OnEnterClicked(wxCommandEvent&) {
    const bool correct = SameAnswer(ReadAnswer(), m_generator.m_expectedAnswer);
    const wxString verdict = Verdict(correct, m_generator.m_expectedAnswer);
    m_resultLabel->SetLabel(verdict);
    Layout();
    // Repainted with its background, so that no trace of a longer verdict
    // stays where a port paints only the new text.
    m_resultLabel->Refresh(true);
    m_answerText->Enable(false);
    m_enterButton->Enable(false);
    GoOnFromVerdict(verdict);
}

// The field that had the focus is disabled now. The keyboard goes on from
// Next, where Return or Space asks again, or from the list while no category
// is checked. The control that takes the focus carries the verdict, so that
// a screen reader speaks it with that control's name; it must have it before
// the focus arrives.
void WxFormsFrame::GoOnFromVerdict(const wxString& verdict) {
    wxWindow* next = m_nextButton->IsEnabled() ? static_cast<wxWindow*>(m_nextButton)
                                               : static_cast<wxWindow*>(m_categoryList);
    SetAccessibleDescription(next, verdict);
    next->SetFocus();
}

// Leaving a verdict: Next and the list would otherwise tell the last one to a
// screen reader again whenever they take the focus.
void WxFormsFrame::ForgetVerdict() {
    SetAccessibleDescription(m_nextButton, wxEmptyString);
    SetAccessibleDescription(m_categoryList, wxEmptyString);
}

void WxFormsFrame::OnNextClicked(wxCommandEvent&) {
    NewQuestion();
}
