/*
 * Builds the quiz window's widgets as direct children of the given frame and nests them in box
 * sizers: a column with the category list and its three buttons on the left, and three rows for
 * question, answer and result on the right. The sizers are filled first and attached to the frame
 * last, so a single layout pass places everything. The returned struct only borrows its pointers,
 * as the frame owns the controls. GUIFrame copies them into its members, then sets the validator,
 * the port adjustments and the event handlers.
 */
#include "window_controls.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "conversion_categories.h"

namespace {

// Applies only where side flags go with it. Two stacked buttons stand 10 pixels apart, 5 from
// each, while the nested sizers, added without side flags, gain no margin.
constexpr int kBorder = 5;
// wxALL as a plain int, so that or-ing an alignment or stretch flag onto it
// mixes no two enumeration types.
constexpr int kAllSides = wxALL;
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

}  // namespace

WindowControls LayOutWindowControls(wxFrame* frame) {
    WindowControls controls{};
    // No size limits of the frame's own: the sizers decide, and the style
    // keeps the user from resizing.
    frame->SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* categorySizer = new wxBoxSizer(wxVERTICAL);

    // On Windows, Tab follows the order in which the controls are created here. Style 0 leaves the
    // rows unsorted, as their indexes require.
    controls.categoryList =
        new wxCheckListBox(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, CategoryLabels(), 0);
    categorySizer->Add(controls.categoryList, 1, kAllSides | wxALIGN_CENTER, kBorder);

    controls.allButton = new wxButton(frame, wxID_ANY, "All", wxDefaultPosition, wxDefaultSize, 0);
    categorySizer->Add(controls.allButton, 0, kAllSides | wxEXPAND, kBorder);
    controls.defaultButton =
        new wxButton(frame, wxID_ANY, "Default", wxDefaultPosition, wxDefaultSize, 0);
    categorySizer->Add(controls.defaultButton, 0, kAllSides | wxEXPAND, kBorder);
    controls.noneButton =
        new wxButton(frame, wxID_ANY, "None", wxDefaultPosition, wxDefaultSize, 0);
    categorySizer->Add(controls.noneButton, 0, kAllSides | wxEXPAND, kBorder);

    mainSizer->Add(categorySizer, 0, wxEXPAND, kBorder);

    // The three rows have proportion 1 each, so they share the height evenly as far as their
    // minimum sizes allow.
    auto* quizSizer = new wxBoxSizer(wxVERTICAL);
    auto* questionSizer = new wxBoxSizer(wxVERTICAL);

    // "MyLabel" stands until the window shows its first question and verdict;
    // Wrap(-1) keeps each label on one line.
    controls.questionLabel = new wxStaticText(frame, wxID_ANY, "MyLabel", wxDefaultPosition,
                                              wxDefaultSize, wxALIGN_CENTER);
    controls.questionLabel->Wrap(-1);
    controls.questionLabel->SetFont(FontOfSize(kTextPoints));
    questionSizer->Add(controls.questionLabel, 1, kAllSides | wxALIGN_CENTER, kBorder);
    quizSizer->Add(questionSizer, 1, wxALIGN_CENTER, kBorder);

    auto* answerSizer = new wxBoxSizer(wxHORIZONTAL);
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Return would not
    // reach OnAnswerEnter.
    controls.answerText = new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, wxTE_PROCESS_ENTER);
    controls.answerText->SetFont(FontOfSize(kAnswerPoints));
    // Proportions 2 and 1 give the field about two thirds of the row and the button one third.
    answerSizer->Add(controls.answerText, 2, kAllSides | wxALIGN_CENTER, kBorder);
    controls.enterButton =
        new wxButton(frame, wxID_ANY, "Enter", wxDefaultPosition, wxDefaultSize, 0);
    controls.enterButton->SetFont(FontOfSize(kTextPoints));
    answerSizer->Add(controls.enterButton, 1, kAllSides | wxALIGN_CENTER, kBorder);
    quizSizer->Add(answerSizer, 1, wxEXPAND, kBorder);

    auto* resultSizer = new wxBoxSizer(wxHORIZONTAL);
    controls.resultLabel =
        new wxStaticText(frame, wxID_ANY, "MyLabel", wxDefaultPosition, wxDefaultSize, 0);
    controls.resultLabel->Wrap(-1);
    controls.resultLabel->SetFont(FontOfSize(kTextPoints));
    resultSizer->Add(controls.resultLabel, 1, kAllSides | wxALIGN_CENTER, kBorder);
    controls.nextButton =
        new wxButton(frame, wxID_ANY, "Next", wxDefaultPosition, wxDefaultSize, 0);
    controls.nextButton->SetFont(FontOfSize(kTextPoints));
    // wxSHAPED keeps the button's ratio of width to height when its share of the row changes.
    resultSizer->Add(controls.nextButton, 1, kAllSides | wxALIGN_CENTER | wxSHAPED, kBorder);
    quizSizer->Add(resultSizer, 1, wxEXPAND, kBorder);

    mainSizer->Add(quizSizer, 1, wxEXPAND, kBorder);

    // From here the frame owns the main sizer and, through it, the nested ones.
    frame->SetSizer(mainSizer);
    frame->Layout();
    frame->Centre(wxBOTH);
    return controls;
}
