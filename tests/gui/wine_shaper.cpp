#include "wine_shaper.h"

#include <windows.h>

namespace {

bool UnderWine() {
    static const bool wine = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

// Marks beyond the basic plane come as surrogate pairs, which the
// character types of one unit cannot tell; only those of the basic plane
// are left out.
bool IsNonspacingMark(char32_t c) {
    if (c > 0xFFFF) {
        return false;
    }
    const wchar_t unit = static_cast<wchar_t>(c);
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE3, &unit, 1, &type) && (type & C3_NONSPACING) != 0;
}

}  // namespace

bool CrashesWinesShaper(char32_t c) {
    return UnderWine() && IsNonspacingMark(c);
}
