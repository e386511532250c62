#include "wx_forms_frame.h"

#include <algorithm>
#include <sstream>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "accessible_description.h"
#include "answer_validator.h"
#include "conversion_categories.h"

namespace {

// The small letter that the field admits beside one of the engine's capital
// digits; the other digits stand alone. Not the locale's: a Turkish one has a
// dotless small I.
char SmallLetterOf(char digit) {
    return digit >= 'A' && digit <= 'Z' ? static_cast<char>(digit - 'A' + 'a') : digit;
}

// The field admits small letters too, and "ff" for "FF" is a right answer.
bool SameAnswer(const std::string& answer, const std::string& expected) {
    return std::equal(
        answer.begin(), answer.end(), expected.begin(), expected.end(),
        [](char typed, char digit) { return typed == digit || typed == SmallLetterOf(digit); });
}

}  // namespace

WxFormsFrame::WxFormsFrame(wxWindow* parent) : GUIFrame(parent) {
    wxCommandEvent none;
    OnDefaultClicked(none);
    NewQuestion();
}

WxFormsFrame::~WxFormsFrame() = default;

void WxFormsFrame::NewQuestion() {
    if (!m_answerText->IsEnabled()) {
        ForgetVerdict();
    }
    const std::string question = m_generator.NextQuestion();
    SetAnswerValidator(m_generator.m_toBase);
    AskOnScreen(wxString(question));
}

std::string WxFormsFrame::ReadAnswer() const {
    std::ostringstream answer;
    answer << m_answerText->GetValue();
    return answer.str();
}

void WxFormsFrame::SetAnswerValidator(std::int32_t base) {
    auto validator = dynamic_cast<const AnswerValidator&>(*m_answerText->GetValidator());
    // The engine's digits, so that the field admits no character that an
    // answer cannot hold.
    wxString digits;
    for (const char digit : numerant::DigitsOfBase(base)) {
        digits += digit;
        if (SmallLetterOf(digit) != digit) {
            digits += SmallLetterOf(digit);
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
    CheckDefaultCategories();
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

void WxFormsFrame::OnNextClicked(wxCommandEvent&) {
    NewQuestion();
}
