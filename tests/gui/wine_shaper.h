#pragma once

// Wine 8.0's text shaper (the mark positioning of its Uniscribe) indexes its
// glyph array with an unsigned index that wraps below zero, and the process
// dies in gdi32.dll, when a combining mark that the font positions begins a
// run of text that it shapes: U+0654 U+07CF in any edit control does it.
// Both its mark-to-ligature and its mark-to-mark positioning have the fault,
// and which marks reach it depends on the fonts and on the text around them,
// so under Wine the random run pastes no combining mark of the basic plane
// (none beyond it crashed with the test machine's fonts). The fault is Wine's;
// the program only shows the text.

#ifdef __WXMSW__
/// Whether `c` is a combining mark and the run is under Wine.
bool CrashesWinesShaper(char32_t c);
#else
constexpr bool CrashesWinesShaper(char32_t) {
    return false;
}
#endif
