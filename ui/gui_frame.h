#pragma once

#include <wx/frame.h>
#include <wx/string.h>

class wxButton;
class wxCheckListBox;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

/// The main window's layout: creates the controls, arranges them and routes
/// their events to the handlers that the window overrides.
class GUIFrame : public wxFrame {
public:
    /// Neither resizable nor maximisable: the layout is made for one size.
    static constexpr long kStyle =
        wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL | wxWANTS_CHARS;

    GUIFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
             const wxSize& size, long style);
    ~GUIFrame() override;

protected:
    /// Keeps the labels wide enough for these texts and widens the window,
    /// if it must, to show them whole; the height stays.
    void KeepRoomFor(const wxString& longestQuestion, const wxString& longestVerdict);

    virtual void OnCategoryToggled(wxCommandEvent& event) = 0;
    virtual void OnAllClicked(wxCommandEvent& event) = 0;
    virtual void OnDefaultClicked(wxCommandEvent& event) = 0;
    virtual void OnNoneClicked(wxCommandEvent& event) = 0;
    virtual void OnAnswerChanged(wxCommandEvent& event) = 0;
    virtual void OnAnswerEnter(wxCommandEvent& event) = 0;
    virtual void OnEnterClicked(wxCommandEvent& event) = 0;
    virtual void OnNextClicked(wxCommandEvent& event) = 0;

    wxCheckListBox* m_categoryList;
    wxButton* m_allButton;
    wxButton* m_defaultButton;
    wxButton* m_noneButton;
    wxStaticText* m_questionLabel;
    wxTextCtrl* m_answerText;
    wxButton* m_enterButton;
    wxStaticText* m_resultLabel;
    wxButton* m_nextButton;
    wxString m_answerValue;

private:
    void ConnectEvents();

    template <typename Apply>
    void ForEachConnection(Apply apply);
};
