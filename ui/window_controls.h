#pragma once

class wxButton;
class wxCheckListBox;
class wxFrame;
class wxStaticText;
class wxString;
class wxTextCtrl;
class wxTopLevelWindow;

/// The main window's controls, as the toolkit makes them: the one list of
/// them, which the layout class holds as its protected base.
struct WindowControls {
    wxCheckListBox* m_categoryList = nullptr;
    wxButton* m_allButton = nullptr;
    wxButton* m_defaultButton = nullptr;
    wxButton* m_noneButton = nullptr;
    wxStaticText* m_questionLabel = nullptr;
    wxTextCtrl* m_answerText = nullptr;
    wxButton* m_enterButton = nullptr;
    wxStaticText* m_resultLabel = nullptr;
    wxButton* m_nextButton = nullptr;
};

/// Creates the window's controls in the frame with their texts and fonts,
/// arranges them in the frame's sizers and lays the frame out, centred: the
/// layout alone, with no validator, no event connected and nothing mended for
/// a port. The layout class builds on it, and so does the start-up bench's
/// floor that shows what the toolkit alone spends on this window.
void LayOutWindowControls(wxFrame* frame, WindowControls& controls);

// The first screen comes in two steps, as the window takes them at different
// times (a click on Default, each new question); the layout class and the
// toolkit's bare floor both take them from here.

/// Checks the default categories, the others left as they are, and scrolls
/// them into view.
void CheckDefaultCategories(const WindowControls& controls);
/// The screen that asks a question: the question shown, the answer field
/// empty, enabled and focused, no verdict, Enter disabled but the default.
void AskOnScreen(wxTopLevelWindow& frame, const WindowControls& controls, const wxString& question);
