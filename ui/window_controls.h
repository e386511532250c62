#pragma once

class wxButton;
class wxCheckListBox;
class wxFrame;
class wxStaticText;
class wxTextCtrl;

/// The main window's controls, as the toolkit makes them.
struct WindowControls {
    wxCheckListBox* categoryList;
    wxButton* allButton;
    wxButton* defaultButton;
    wxButton* noneButton;
    wxStaticText* questionLabel;
    wxTextCtrl* answerText;
    wxButton* enterButton;
    wxStaticText* resultLabel;
    wxButton* nextButton;
};

/// Creates the window's controls in the frame with their texts and fonts,
/// arranges them in the frame's sizers and lays the frame out, centred: the
/// layout alone, with no validator, no event connected and nothing mended for
/// a port. The layout class builds on it, and so does the start-up bench's
/// floor that shows what the toolkit alone spends on this window.
WindowControls LayOutWindowControls(wxFrame* frame);
