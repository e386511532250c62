// The least a wxWidgets program can do to show Numerant's window as the user
// first sees it: the same frame, controls, labels, fonts, sizers and size,
// the two default categories checked, a question shown and the answer field
// focused; but no icon, no quiz engine, no validator and no event handler.
// What the real program spends beyond this is its own; what it spends up to
// this any program with this window pays.
//
// It mirrors ui/gui_frame.cpp and the start of ui/wx_forms_frame.cpp by hand,
// so that it links nothing of the program's (the category table is only read
// at compile time); run_startup.sh checks that both windows open at the same
// size.
#include <wx/app.h>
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

constexpr long kStyle =
    wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL | wxWANTS_CHARS;
const wxSize kSize(510, 340);
constexpr int kBorder = 5;
constexpr int kTextPoints = 15;
constexpr int kAnswerPoints = 20;

const wxString kQuestion = "FF (base 16 -> base 10)";
const wxString kLongestQuestion = "11111111 (base 2 -> base 36)";
const wxString kLongestVerdict = "No, it's 11111111";

wxFont FontOfSize(int points) {
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  wxEmptyString, wxFONTENCODING_DEFAULT);
}

void ReserveWidth(wxStaticText* label, const wxString& longestText) {
    label->SetMinSize(wxSize(label->GetTextExtent(longestText).x, wxDefaultCoord));
}

class WindowFloorFrame : public wxFrame {
public:
    WindowFloorFrame() : wxFrame(nullptr, wxID_ANY, "Numerant", wxDefaultPosition, kSize, kStyle) {
        SetSizeHints(wxDefaultSize, wxDefaultSize);
        auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);

        auto* categorySizer = new wxBoxSizer(wxVERTICAL);
        wxArrayString labels;
        for (const numerant::ConversionCategory& category : numerant::kConversionCategories) {
            labels.Add(category.label);
        }
        auto* categoryList =
            new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, labels, 0);
        categorySizer->Add(categoryList, 1, wxALL | wxALIGN_CENTER, kBorder);
        for (const char* label : {"All", "Default", "None"}) {
            categorySizer->Add(new wxButton(this, wxID_ANY, label), 0, wxALL | wxEXPAND, kBorder);
        }
        mainSizer->Add(categorySizer, 0, wxEXPAND, kBorder);

        auto* quizSizer = new wxBoxSizer(wxVERTICAL);
        auto* questionSizer = new wxBoxSizer(wxVERTICAL);
        auto* questionLabel = new wxStaticText(this, wxID_ANY, "MyLabel", wxDefaultPosition,
                                               wxDefaultSize, wxALIGN_CENTER);
        questionLabel->SetFont(FontOfSize(kTextPoints));
        questionSizer->Add(questionLabel, 1, wxALL | wxALIGN_CENTER, kBorder);
        quizSizer->Add(questionSizer, 1, wxALIGN_CENTER, kBorder);

        auto* answerSizer = new wxBoxSizer(wxHORIZONTAL);
        auto* answerText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                          wxDefaultSize, wxTE_PROCESS_ENTER);
        answerText->SetFont(FontOfSize(kAnswerPoints));
        answerSizer->Add(answerText, 2, wxALL | wxALIGN_CENTER, kBorder);
        auto* enterButton = new wxButton(this, wxID_ANY, "Enter");
        enterButton->SetFont(FontOfSize(kTextPoints));
        answerSizer->Add(enterButton, 1, wxALL | wxALIGN_CENTER, kBorder);
        quizSizer->Add(answerSizer, 1, wxEXPAND, kBorder);

        auto* resultSizer = new wxBoxSizer(wxHORIZONTAL);
        auto* resultLabel = new wxStaticText(this, wxID_ANY, "MyLabel");
        resultLabel->SetFont(FontOfSize(kTextPoints));
        resultSizer->Add(resultLabel, 1, wxALL | wxALIGN_CENTER, kBorder);
        auto* nextButton = new wxButton(this, wxID_ANY, "Next");
        nextButton->SetFont(FontOfSize(kTextPoints));
        resultSizer->Add(nextButton, 1, wxALL | wxALIGN_CENTER | wxSHAPED, kBorder);
        quizSizer->Add(resultSizer, 1, wxEXPAND, kBorder);

        mainSizer->Add(quizSizer, 1, wxEXPAND, kBorder);
        SetSizer(mainSizer);
        Layout();
        Centre(wxBOTH);

        ReserveWidth(questionLabel, kLongestQuestion);
        ReserveWidth(resultLabel, kLongestVerdict);
        const int fittingWidth = GetSizer()->ComputeFittingWindowSize(this).x;
        if (fittingWidth > GetSize().x) {
            SetSize(fittingWidth, GetSize().y);
            Layout();
            Centre(wxBOTH);
        }

        for (const unsigned int index : numerant::kDefaultCategories) {
            categoryList->Check(index, true);
        }
        categoryList->SetFirstItem(static_cast<int>(numerant::kDefaultCategories[0]));
        questionLabel->SetLabel(kQuestion);
        answerText->SetFocus();
        resultLabel->SetLabel(wxEmptyString);
        enterButton->Enable(false);
        SetDefaultItem(enterButton);
        enterButton->SetDefault();
        Layout();
    }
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
