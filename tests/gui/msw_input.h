#pragma once

#include <wx/uiaction.h>

/// Sends keys and clicks through the system's input queue (SendInput), as a
/// real keyboard and mouse would. A character that has a key on the keyboard
/// layout goes as that key, with Shift where the layout needs it, so that a
/// focused button hears its Space; any other character goes as the Unicode
/// packet that input methods send.
class MswInput {
public:
    void Type(char32_t character);

    /// Presses and releases a key as the toolkit names it: a WXK_ code of a
    /// key that types no character, or a character.
    void Press(int key, bool withControl = false);

    /// Moves the pointer to a point of the screen and clicks a button there,
    /// the left one (1) unless told otherwise (3 is the right one).
    void Click(int x, int y, unsigned button = 1);

private:
    wxUIActionSimulator m_simulator;
};
