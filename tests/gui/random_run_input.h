#pragma once

#include <wx/string.h>

#include "expected_screen.h"
#include "quiz_window.h"
#include "system_input.h"

/// Real input to the window through the system's own input (SystemInput:
/// the X server's test extension, or SendInput on Windows), as a user gives
/// it: what the random run's actions do with the mouse and the keyboard.
class RandomRunInput {
public:
    explicit RandomRunInput(QuizWindow& window);
    RandomRunInput(const RandomRunInput&) = delete;
    RandomRunInput& operator=(const RandomRunInput&) = delete;

    /// Clicks the check box of one list entry, scrolling it into view first;
    /// false, with a failure, if it never came into view.
    bool ClickCheckBox(unsigned index);

    /// Clicks the middle of a control, with the left button unless told otherwise.
    void ClickCentre(wxWindow* control, unsigned button = 1);

    /// Keys go to the answer field, which the user clicks first if it is
    /// enabled; otherwise to whatever the toolkit left the focus on. Returns
    /// where they go.
    wxWindow* FocusForTyping(bool fieldEnabled);

    Selection FieldSelection() const;

#ifdef __WXMSW__
    /// The edit control's text limit, in UTF-16 units.
    std::size_t FieldLimit() const;
#endif

    void Type(char32_t character);

    /// Presses a key (a WXK_ code or a character), alone or with Control.
    void Press(int key, bool withControl = false);

    /// Puts the text on the clipboard, for Control+V to paste; false, with a
    /// failure, if the clipboard would not open.
    bool PutOnClipboard(const wxString& text);

    /// Whether the window has handled all input given so far.
    bool AllInputHandled();

private:
    QuizWindow& m_window;
    SystemInput m_input;
    int m_marks = 0;
};
