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

// The blocks whose marks crashed it: Hebrew to Arabic Extended-A with the
// right-to-left scripts between them, their presentation forms, and Lao.
bool InBlockOfCrashingMarks(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0x0E80 && c <= 0x0EFF) ||
           (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsNonspacingMark(char32_t c) {
    const wchar_t unit = static_cast<wchar_t>(c);
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE3, &unit, 1, &type) && (type & C3_NONSPACING) != 0;
}

}  // namespace

bool CrashesWinesShaper(char32_t c) {
    return InBlockOfCrashingMarks(c) && UnderWine() && IsNonspacingMark(c);
}
