#pragma once

/// Sends keys and clicks through the X server's test extension, as a real
/// keyboard and mouse would, so that the toolkit translates them itself:
/// Shift where the layout needs it, and characters that the layout has no
/// key for bound to a spare key first. wxUIActionSimulator types neither
/// shifted punctuation nor anything beyond ASCII, and waits about 100 ms
/// after every click.
class X11Input {
public:
    X11Input();
    ~X11Input();
    X11Input(const X11Input&) = delete;
    X11Input& operator=(const X11Input&) = delete;

    /// Types one Unicode character.
    void Type(char32_t character);

    /// Presses and releases a key as the toolkit names it: a WXK_ code of
    /// a key that types no character, or a character.
    void Press(int key, bool withControl = false);

    /// Moves the pointer to a point of the screen and clicks a button there,
    /// the left one unless told otherwise.
    void Click(int x, int y, unsigned button = 1);

private:
    unsigned KeycodeFor(unsigned long keysym, bool& withShift);
    void Tap(unsigned keycode, bool withShift, bool withControl);

    struct _XDisplay* m_display;
    unsigned m_spareKeycode = 0;
};
