#include "gui_frame.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "accessible_description.h"
#include "answer_validator.h"
#include "conversion_categories.h"

namespace {

constexpr int kBorder = 5;
// wxALL as a plain int, so that or-ing an alignment or stretch flag onto it
// mixes no two enumeration types.
constexpr int kAllSides = wxALL;
constexpr int kTextPoints = 15;
constexpr int kAnswerPoints = 20;
// What a screen reader calls the check list. No text on screen names it, and
// the user must know what its entries choose before the drill makes sense.
constexpr char kCategoryListName[] = "Categories";

wxFont FontOfSize(int points) {
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  wxEmptyString, wxFONTENCODING_DEFAULT);
}

void ReserveWidth(wxStaticText* label, const wxString& longestText) {
    label->SetMinSize(wxSize(label->GetTextExtent(longestText).x, wxDefaultCoord));
}

wxArrayString CategoryLabels() {
    wxArrayString labels;
    for (const auto& category : numerant::kConversionCategories) {
        labels.Add(category.label);
    }
    return labels;
}

}  // namespace

GUIFrame::GUIFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, wxFrameNameStr) {
    // No size limits of the frame's own: the sizers decide, and the style
    // keeps the user from resizing.
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* categorySizer = new wxBoxSizer(wxVERTICAL);

    m_categoryList =
        new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, CategoryLabels(), 0);
    SetAccessibleName(m_categoryList, kCategoryListName);
    categorySizer->Add(m_categoryList, 1, kAllSides | wxALIGN_CENTER, kBorder);

    m_allButton = new wxButton(this, wxID_ANY, "All", wxDefaultPosition, wxDefaultSize, 0);
    categorySizer->Add(m_allButton, 0, kAllSides | wxEXPAND, kBorder);
    m_defaultButton = new wxButton(this, wxID_ANY, "Default", wxDefaultPosition, wxDefaultSize, 0);
    categorySizer->Add(m_defaultButton, 0, kAllSides | wxEXPAND, kBorder);
    m_noneButton = new wxButton(this, wxID_ANY, "None", wxDefaultPosition, wxDefaultSize, 0);
    categorySizer->Add(m_noneButton, 0, kAllSides | wxEXPAND, kBorder);

    mainSizer->Add(categorySizer, 0, wxEXPAND, kBorder);

    auto* quizSizer = new wxBoxSizer(wxVERTICAL);
    auto* questionSizer = new wxBoxSizer(wxVERTICAL);

    // "MyLabel" stands until the window shows its first question and verdict;
    // Wrap(-1) keeps each label on one line.
    m_questionLabel = new wxStaticText(this, wxID_ANY, "MyLabel", wxDefaultPosition, wxDefaultSize,
                                       wxALIGN_CENTER);
    m_questionLabel->Wrap(-1);
    m_questionLabel->SetFont(FontOfSize(kTextPoints));
    questionSizer->Add(m_questionLabel, 1, kAllSides | wxALIGN_CENTER, kBorder);
    quizSizer->Add(questionSizer, 1, wxALIGN_CENTER, kBorder);

    auto* answerSizer = new wxBoxSizer(wxHORIZONTAL);
    m_answerText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER);
    m_answerText->SetFont(FontOfSize(kAnswerPoints));
    m_answerText->SetValidator(AnswerValidator(&m_answerValue));
    answerSizer->Add(m_answerText, 2, kAllSides | wxALIGN_CENTER, kBorder);
    m_enterButton = new wxButton(this, wxID_ANY, "Enter", wxDefaultPosition, wxDefaultSize, 0);
    m_enterButton->SetFont(FontOfSize(kTextPoints));
    answerSizer->Add(m_enterButton, 1, kAllSides | wxALIGN_CENTER, kBorder);
    quizSizer->Add(answerSizer, 1, wxEXPAND, kBorder);

    auto* resultSizer = new wxBoxSizer(wxHORIZONTAL);
    m_resultLabel =
        new wxStaticText(this, wxID_ANY, "MyLabel", wxDefaultPosition, wxDefaultSize, 0);
    m_resultLabel->Wrap(-1);
    m_resultLabel->SetFont(FontOfSize(kTextPoints));
    resultSizer->Add(m_resultLabel, 1, kAllSides | wxALIGN_CENTER, kBorder);
    m_nextButton = new wxButton(this, wxID_ANY, "Next", wxDefaultPosition, wxDefaultSize, 0);
    m_nextButton->SetFont(FontOfSize(kTextPoints));
    resultSizer->Add(m_nextButton, 1, kAllSides | wxALIGN_CENTER | wxSHAPED, kBorder);
    quizSizer->Add(resultSizer, 1, wxEXPAND, kBorder);

    mainSizer->Add(quizSizer, 1, wxEXPAND, kBorder);

    SetSizer(mainSizer);
    Layout();
    Centre(wxBOTH);

    ConnectEvents();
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
