// Prints what a Windows screen reader reads of the control that has the
// keyboard focus in a running program's window, read as NVDA and Narrator
// read it: from another process, through MSAA (oleacc), on the focused
// window's client object. One line:
//   name <tab> role <tab> description
// with the role as its MSAA number and an absent name or description empty.
// Exits with 1 while no window of that title is shown or nothing in it has
// the focus, with 3 if the control answers no accessible object.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>

#include "other_window.h"

namespace {

// Debian 12's MinGW-w64 import library exports an IID_IAccessible whose
// bytes are wrong, and every call that takes it fails with E_NOINTERFACE.
constexpr IID kIAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

using StringProperty = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

// An absent string (S_FALSE, or a property the object lacks) reads as empty.
std::string Read(IAccessible* accessible, StringProperty property, VARIANT child) {
    BSTR text = nullptr;
    const HRESULT result = (accessible->*property)(child, &text);
    std::string utf8;
    if (result == S_OK && text != nullptr) {
        utf8 = Utf8(std::wstring(text, SysStringLen(text)));
    }
    SysFreeString(text);
    return utf8;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: focused_accessible TITLE\n");
        return 2;
    }
    const HWND window = ShownWindowTitled(argv[1]);
    if (window == nullptr) {
        return 1;
    }
    const HWND focus = InputStateOf(window).hwndFocus;
    if (focus == nullptr) {
        return 1;
    }

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* accessible = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(focus, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                   reinterpret_cast<void**>(&accessible));
    if (found != S_OK || accessible == nullptr) {
        std::fprintf(stderr, "no accessible object for the focused window: 0x%08lx\n",
                     static_cast<unsigned long>(found));
        CoUninitialize();
        return 3;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;

    const std::string name = Read(accessible, &IAccessible::get_accName, self);
    const std::string description = Read(accessible, &IAccessible::get_accDescription, self);
    VARIANT role;
    VariantInit(&role);
    long roleNumber = -1;
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        roleNumber = role.lVal;
    }
    VariantClear(&role);
    accessible->Release();
    CoUninitialize();

    std::printf("%s\t%ld\t%s\n", name.c_str(), roleNumber, description.c_str());
    return 0;
}
