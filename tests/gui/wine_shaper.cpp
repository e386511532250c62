/*
 * Builds the set of 16-bit values to keep out of a field under Wine, as one flag per value. The
 * constructor sizes the flags, then one pass sets those the system classes as nonspacing marks and
 * another those the field's font lists as mark glyphs. Both only ever set flags, so an index
 * stands for a character in the first and a glyph in the second. Outside Wine the set stays empty.
 */
#include "wine_shaper.h"

#include <cstddef>

#include <wx/font.h>
#include <wx/msw/wrapwin.h>
#include <wx/window.h>

namespace {

constexpr std::size_t kBasicPlane = 0x10000;
constexpr unsigned kMarkGlyphClass = 3;

// Wine's ntdll exports this function and Windows' own does not, so finding it tells them apart.
bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The font's glyph definition table, empty if it has none.
std::vector<unsigned char> GlyphDefinitions(const wxWindow& field) {
    // GetFontData takes the tag with its first letter in the lowest byte.
    constexpr DWORD tag = 'G' | 'D' << 8 | 'E' << 16 | 'F' << 24;
    std::vector<unsigned char> table;
    const HWND window = static_cast<HWND>(field.GetHWND());
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, field.GetFont().GetHFONT());
    const DWORD size = GetFontData(dc, tag, 0, nullptr, 0);
    if (size != GDI_ERROR && size > 0) {
        table.resize(size);
        // A failed second read leaves an empty table, which is then treated as a font without one.
        if (GetFontData(dc, tag, 0, table.data(), size) != size) {
            table.clear();
        }
    }
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return table;
}

// A big-endian word of a font table, read as 0 past its end.
unsigned Word(const std::vector<unsigned char>& table, std::size_t at) {
    return at + 1 < table.size() ? table[at] << 8 | table[at + 1] : 0;
}

// Marks every glyph index of the basic plane that the table's glyph classes
// call a mark.
void CatchMarkGlyphs(const std::vector<unsigned char>& table, std::vector<bool>& caught) {
    // An empty table reads as 0 here and so ends the pass.
    const std::size_t classes = Word(table, 4);
    if (classes == 0) {
        return;
    }
    if (Word(table, classes) == 1) {
        const unsigned first = Word(table, classes + 2);
        const unsigned count = Word(table, classes + 4);
        // Format 1 lists one class per consecutive glyph: with first 10, a class of 3 at i = 2
        // marks glyph 12.
        for (unsigned i = 0; i < count && first + i < kBasicPlane; ++i) {
            if (Word(table, classes + 6 + 2 * i) == kMarkGlyphClass) {
                caught[first + i] = true;
            }
        }
    } else if (Word(table, classes) == 2) {
        const unsigned ranges = Word(table, classes + 2);
        for (unsigned i = 0; i < ranges; ++i) {
            // Format 2 holds six-byte records: first glyph, last glyph, class.
            const std::size_t range = classes + 4 + 6 * i;
            if (Word(table, range + 4) == kMarkGlyphClass) {
                const unsigned last = Word(table, range + 2);
                // The counter is wider than 16 bits, so the loop ends even when last is 0xFFFF.
                for (unsigned glyph = Word(table, range); glyph <= last; ++glyph) {
                    caught[glyph] = true;
                }
            }
        }
    }
}

// Marks every combining mark of the basic plane.
void CatchNonspacingMarks(std::vector<bool>& caught) {
    std::vector<wchar_t> units(kBasicPlane);
    for (std::size_t unit = 0; unit < kBasicPlane; ++unit) {
        units[unit] = static_cast<wchar_t>(unit);
    }
    std::vector<WORD> types(kBasicPlane);
    if (!GetStringTypeW(CT_CTYPE3, units.data(), static_cast<int>(kBasicPlane), types.data())) {
        return;
    }
    for (std::size_t unit = 0; unit < kBasicPlane; ++unit) {
        if ((types[unit] & C3_NONSPACING) != 0) {
            caught[unit] = true;
        }
    }
}

}  // namespace

WineShaperTraps::WineShaperTraps(const wxWindow& field) {
    if (!UnderWine()) {
        return;
    }
    // Both passes index the flags unchecked, so the full size must be set first.
    m_caught.assign(kBasicPlane, false);
    CatchNonspacingMarks(m_caught);
    CatchMarkGlyphs(GlyphDefinitions(field), m_caught);
}
