#pragma once

// Wine 8.0's text shaper (the mark positioning of its Uniscribe) indexes its
// glyph array with an unsigned index that wraps below zero, and the process
// dies in gdi32.dll, when a combining mark that the font positions begins a
// run of text that it shapes: U+0654 U+07CF in any edit control does it. With
// the fonts of the test machine that happens to the marks of Hebrew, Arabic
// and Lao. The fault is Wine's; the program only shows the text.

#ifdef __WXMSW__
/// Whether `c` is a combining mark of those scripts and the run is under Wine.
bool CrashesWinesShaper(char32_t c);
#else
constexpr bool CrashesWinesShaper(char32_t) {
    return false;
}
#endif
