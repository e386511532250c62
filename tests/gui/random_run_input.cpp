#include "random_run_input.h"

#include <chrono>

#include <wx/clipbrd.h>

#ifdef __WXMSW__
#include <windows.h>
#endif

namespace {

constexpr unsigned kRightButton = 3;

}  // namespace

RandomRunInput::RandomRunInput(QuizWindow& window) : m_window(window) {
    m_window.m_questionLabel->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) {
        ++m_marks;
        event.Skip();
    });
}

bool RandomRunInput::ClickCheckBox(unsigned index) {
    wxCheckListBox* list = m_window.m_categoryList;
    const int row = RowInView(list, static_cast<int>(index), std::chrono::milliseconds(30));
    if (row < 0) {
        ADD_FAILURE() << "entry " << index << " did not scroll into view";
        return false;
    }
    const wxPoint point = list->ClientToScreen(wxPoint(CheckBoxX(list), row));
    m_input.Click(point.x, point.y);
    return true;
}

void RandomRunInput::ClickCentre(wxWindow* control, unsigned button) {
    const wxRect rect = control->GetScreenRect();
    m_input.Click(rect.x + rect.width / 2, rect.y + rect.height / 2, button);
}

wxWindow* RandomRunInput::FocusForTyping(bool fieldEnabled) {
    wxTextCtrl* field = m_window.m_answerText;
    if (fieldEnabled && wxWindow::FindFocus() != field) {
        ClickCentre(field);
        EXPECT_TRUE(PumpEventsUntil([field] { return wxWindow::FindFocus() == field; }))
            << "a click into the enabled answer field did not focus it";
    }
    return wxWindow::FindFocus();
}

Selection RandomRunInput::FieldSelection() const {
    long from = 0;
    long to = 0;
    m_window.m_answerText->GetSelection(&from, &to);
    return {static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
}

#ifdef __WXMSW__
std::size_t RandomRunInput::FieldLimit() const {
    return static_cast<std::size_t>(
        SendMessageW(static_cast<HWND>(m_window.m_answerText->GetHWND()), EM_GETLIMITTEXT, 0, 0));
}
#endif

void RandomRunInput::Type(char32_t character) {
    m_input.Type(character);
}

void RandomRunInput::Press(int key, bool withControl) {
    m_input.Press(key, withControl);
}

bool RandomRunInput::PutOnClipboard(const wxString& text) {
    if (!wxTheClipboard->Open()) {
        ADD_FAILURE() << "the clipboard did not open";
        return false;
    }
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    return true;
}

// Input reaches the window through the system's queue (and GDK holds it
// back at times), so neither a round trip to the display nor an empty queue
// proves that the input was handled. A right click on the
// question label, which changes nothing, comes after it, and once the label
// has seen it so has the window.
bool RandomRunInput::AllInputHandled() {
    const int marks = m_marks;
    ClickCentre(m_window.m_questionLabel, kRightButton);
    return PumpEventsUntil([&] { return m_marks > marks; });
}
