#pragma once

#include <utility>
#include <vector>

class wxWindow;

// Wine 8.0's text shaper (the mark positioning of its Uniscribe) indexes its
// glyph array with an unsigned index that wraps below zero, and the process
// dies in gdi32.dll, when the first glyph of a run of text is one that the
// font positions as a mark. Both its mark-to-ligature and its mark-to-mark
// positioning have the fault. Two kinds of character reach it in an edit
// control:
// - a combining mark: U+0654 U+07CF does it. Which marks do depends on the
//   fonts and on the text around them, so every one of the basic plane is
//   left out (none beyond it crashed with the test machine's fonts);
// - in a run of a simple script, a character whose code is the index of a
//   mark glyph in the field's font: Wine lays such runs out without turning
//   characters into glyphs, then positions the codes as glyphs. With DejaVu
//   Sans, U+02B1 alone does it.
// The fault is Wine's; the program only shows the text.

/// The characters that the random run leaves out of what it pastes into a
/// field: under Wine those that crash its text shaper, elsewhere none.
class WineShaperTraps {
public:
    /// Under Wine, reads the marks of `field`'s font.
    explicit WineShaperTraps(const wxWindow& field);

    /// Catches the characters of the basic plane marked in `caught`, as
    /// another machine's fonts might.
    explicit WineShaperTraps(std::vector<bool> caught) : m_caught(std::move(caught)) {}

    bool Catch(char32_t c) const { return c < m_caught.size() && m_caught[c]; }

private:
    std::vector<bool> m_caught;  // by character of the basic plane; empty unless under Wine
};

#ifndef __WXMSW__
inline WineShaperTraps::WineShaperTraps(const wxWindow&) {}
#endif
