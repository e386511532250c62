#include "window_controls.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "conversion_categories.h"

namespace {

constexpr int kBorder = 5;
constexpr int kTextPoints = 15;
constexpr int kAnswerPoints = 20;

wxFont FontOfSize(int points) {
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  wxEmptyString, wxFONTENCODING_DEFAULT);
}

// Row n of the list must stay entry n of kConversionCategories, because GUIFrame and WxFormsFrame
// check and read the rows by that index.
wxArrayString CategoryLabels() {
    wxArrayString labels;
    for (const auto& category : numerant::kConversionCategories) {
        labels.Add(category.label);
    }
    return labels;
}

// A control in its sizer: with this much of the sizer's free room, the
// layout's border on every side.
wxSizerFlags Bordered(int proportion) {
    return wxSizerFlags(proportion).Border(wxALL, kBorder);
}

}  // namespace

void LayOutWindowControls(wxFrame* frame, WindowControls& controls) {
    // No size limits of the frame's own: the sizers decide, and the style
    // keeps the user from resizing.
    frame->SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* categorySizer = new wxBoxSizer(wxVERTICAL);

    controls.m_categoryList =
        new wxCheckListBox(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, CategoryLabels(), 0);
    categorySizer->Add(controls.m_categoryList, Bordered(1).Center());

    controls.m_allButton =
        new wxButton(frame, wxID_ANY, "All", wxDefaultPosition, wxDefaultSize, 0);
    categorySizer->Add(controls.m_allButton, Bordered(0).Expand());
    controls.m_defaultButton =
        new wxButton(frame, wxID_ANY, "Default", wxDefaultPosition, wxDefaultSize, 0);
    categorySizer->Add(controls.m_defaultButton, Bordered(0).Expand());
    controls.m_noneButton =
        new wxButton(frame, wxID_ANY, "None", wxDefaultPosition, wxDefaultSize, 0);
    categorySizer->Add(controls.m_noneButton, Bordered(0).Expand());

    // The sizers themselves take no border: their controls have theirs.
    mainSizer->Add(categorySizer, wxSizerFlags(0).Expand());

    auto* quizSizer = new wxBoxSizer(wxVERTICAL);
    auto* questionSizer = new wxBoxSizer(wxVERTICAL);

    // "MyLabel" stands until the window shows its first question and verdict;
    // Wrap(-1) keeps each label on one line.
    controls.m_questionLabel = new wxStaticText(frame, wxID_ANY, "MyLabel", wxDefaultPosition,
                                                wxDefaultSize, wxALIGN_CENTER);
    controls.m_questionLabel->Wrap(-1);
    controls.m_questionLabel->SetFont(FontOfSize(kTextPoints));
    questionSizer->Add(controls.m_questionLabel, Bordered(1).Center());
    quizSizer->Add(questionSizer, wxSizerFlags(1).Center());

    auto* answerSizer = new wxBoxSizer(wxHORIZONTAL);
    controls.m_answerText = new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                           wxDefaultSize, wxTE_PROCESS_ENTER);
    controls.m_answerText->SetFont(FontOfSize(kAnswerPoints));
    answerSizer->Add(controls.m_answerText, Bordered(2).Center());
    controls.m_enterButton =
        new wxButton(frame, wxID_ANY, "Enter", wxDefaultPosition, wxDefaultSize, 0);
    controls.m_enterButton->SetFont(FontOfSize(kTextPoints));
    answerSizer->Add(controls.m_enterButton, Bordered(1).Center());
    quizSizer->Add(answerSizer, wxSizerFlags(1).Expand());

    auto* resultSizer = new wxBoxSizer(wxHORIZONTAL);
    controls.m_resultLabel =
        new wxStaticText(frame, wxID_ANY, "MyLabel", wxDefaultPosition, wxDefaultSize, 0);
    controls.m_resultLabel->Wrap(-1);
    controls.m_resultLabel->SetFont(FontOfSize(kTextPoints));
    resultSizer->Add(controls.m_resultLabel, Bordered(1).Center());
    controls.m_nextButton =
        new wxButton(frame, wxID_ANY, "Next", wxDefaultPosition, wxDefaultSize, 0);
    controls.m_nextButton->SetFont(FontOfSize(kTextPoints));
    resultSizer->Add(controls.m_nextButton, Bordered(1).Center().Shaped());
    quizSizer->Add(resultSizer, wxSizerFlags(1).Expand());

    mainSizer->Add(quizSizer, wxSizerFlags(1).Expand());

    frame->SetSizer(mainSizer);
    frame->Layout();
    frame->Centre(wxBOTH);
}

void CheckDefaultCategories(const WindowControls& controls) {
    for (const unsigned int index : numerant::kDefaultCategories) {
        controls.m_categoryList->Check(index, true);
    }
    // Below the first rows, where a new user would see only empty boxes.
    controls.m_categoryList->SetFirstItem(static_cast<int>(numerant::kDefaultCategories[0]));
}

void AskOnScreen(wxTopLevelWindow& frame, const WindowControls& controls,
                 const wxString& question) {
    controls.m_questionLabel->SetLabel(question);
    controls.m_answerText->Enable(true);
    // On GTK a text control's label is not its text; Clear() empties it on
    // every port and reports the change like typing would.
    controls.m_answerText->Clear();
    controls.m_answerText->SetFocus();
    controls.m_resultLabel->SetLabel(wxEmptyString);
    controls.m_enterButton->Enable(false);
    // Both on purpose: the frame's default item and the button's own default look.
    frame.SetDefaultItem(controls.m_enterButton);
    controls.m_enterButton->SetDefault();
    // A longer label grows from its old corner; laying out centres it again.
    frame.Layout();
}
