#pragma once

#include <string>

#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "window_controls.h"

class wxCommandEvent;

/// The main window's layout: creates the controls, arranges them, mends what
/// each port gets wrong in them, and routes their events to the handlers that
/// the window overrides. The program, the start-up floor and the window tests
/// all build on it, so that whatever it does reaches the three alike. Its
/// controls are the protected m_ members of WindowControls.
class GUIFrame : public wxFrame, protected WindowControls {
public:
    /// Neither resizable nor maximisable: the layout is made for one size.
    static constexpr long kStyle =
        wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL | wxWANTS_CHARS;
    // Here in the header, so that a bare frame of the same title and size
    // links nothing of the layout.
    static inline const wxString kTitle = "Numerant";
    /// The outer size before the window grows to fit its texts.
    static inline const wxSize kSize{510, 340};

    /// What the window says of an answer: right, or wrong with the right
    /// answer shown. The tests take the words from here.
    static wxString Verdict(bool correct, const std::string& expectedAnswer);
    /// The widest question and verdict that the window can show.
    static wxString LongestQuestion();
    static wxString LongestVerdict();

    explicit GUIFrame(wxWindow* parent);
    ~GUIFrame() override;

protected:
    /// The first screen's steps (window_controls.h), on this window.
    void CheckDefaultCategories();
    void AskOnScreen(const wxString& question);
    void CheckAll(bool checked);
    /// Leaving a verdict: Next and the list would otherwise tell the last one
    /// to a screen reader again whenever they take the focus.
    void ForgetVerdict();

    virtual void OnCategoryToggled(wxCommandEvent& event) = 0;
    virtual void OnAllClicked(wxCommandEvent& event) = 0;
    virtual void OnDefaultClicked(wxCommandEvent& event) = 0;
    virtual void OnNoneClicked(wxCommandEvent& event) = 0;
    virtual void OnAnswerChanged(wxCommandEvent& event) = 0;
    virtual void OnAnswerEnter(wxCommandEvent& event) = 0;
    virtual void OnEnterClicked(wxCommandEvent& event) = 0;
    virtual void OnNextClicked(wxCommandEvent& event) = 0;

    wxString m_answerValue;

private:
    /// Keeps the labels wide enough for these texts and widens the window,
    /// if it must, to show them whole; the height stays.
    void KeepRoomFor(const wxString& longestQuestion, const wxString& longestVerdict);
    void MendForThePort();
    void ConnectEvents();

    template <typename Apply>
    void ForEachConnection(Apply apply);
};
