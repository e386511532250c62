// Prints what a Windows screen reader reads of the control that has the
// keyboard focus in a running program's window, read as NVDA and Narrator
// read it: from another process, through MSAA (oleacc), on the focused
// window's client object. One line:
//   name <tab> role <tab> description <tab> state
// with the role and the state as their MSAA numbers and an absent name or
// description empty. With "entries" after the title, one more line for each
// entry of a focused list box, asked by its child id:
//   name <tab> role <tab> state <tab> native name <tab> native role <tab> native state
// each as "result:value" (the call's HRESULT in hex), first as the program's
// object answers, then as the system's own object for the control answers,
// made in this process; a program that answers only for the control itself
// leaves the two the same.
// With "every" after the title, instead, one line for each control of the
// window, in the order of its child windows:
//   class <tab> name <tab> description
// Exits with 1 while no window of that title is shown or nothing in it has
// the focus, with 3 if the control answers no accessible object.
// With "events" after the title it runs until a window of that title, once
// seen, is gone, and reads each control as a screen reader does when the
// system tells it that the control took the focus, which a poll made later
// cannot show: "watching" once it listens (it may start before the program),
// then one line for each focus event in that window:
//   class <tab> name <tab> role <tab> description <tab> state
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "other_window.h"

namespace {

// Debian 12's MinGW-w64 import library exports an IID_IAccessible whose
// bytes are wrong, and every call that takes it fails with E_NOINTERFACE.
constexpr IID kIAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

using StringProperty = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
using NumberProperty = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, VARIANT*);

VARIANT ChildId(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// An absent string (S_FALSE, or a property the object lacks) reads as empty.
std::string Read(IAccessible* accessible, StringProperty property, VARIANT child,
                 HRESULT* result = nullptr) {
    BSTR text = nullptr;
    const HRESULT answer = (accessible->*property)(child, &text);
    std::string utf8;
    if (answer == S_OK && text != nullptr) {
        utf8 = Utf8(std::wstring(text, SysStringLen(text)));
    }
    SysFreeString(text);
    if (result != nullptr) {
        *result = answer;
    }
    return utf8;
}

// A number that the object does not give reads as -1.
long Read(IAccessible* accessible, NumberProperty property, VARIANT child,
          HRESULT* result = nullptr) {
    VARIANT value;
    VariantInit(&value);
    const HRESULT answer = (accessible->*property)(child, &value);
    const long number = answer == S_OK && value.vt == VT_I4 ? value.lVal : -1;
    VariantClear(&value);
    if (result != nullptr) {
        *result = answer;
    }
    return number;
}

template <typename Property>
std::string Answer(IAccessible* accessible, Property property, VARIANT child) {
    HRESULT result = S_OK;
    const auto value = Read(accessible, property, child, &result);
    char code[16];
    std::snprintf(code, sizeof code, "%08lx:", static_cast<unsigned long>(result));
    if constexpr (std::is_same_v<decltype(value), const std::string>) {
        return code + value;
    } else {
        return code + std::to_string(value);
    }
}

std::string Entry(IAccessible* accessible, long id) {
    const VARIANT child = ChildId(id);
    return Answer(accessible, &IAccessible::get_accName, child) + "\t" +
           Answer(accessible, &IAccessible::get_accRole, child) + "\t" +
           Answer(accessible, &IAccessible::get_accState, child);
}

// The entries of a list box, by child id from 1, from the program's object and
// from the system's own one.
void PrintEntries(HWND list, IAccessible* program) {
    IAccessible* native = nullptr;
    if (CreateStdAccessibleObject(list, static_cast<LONG>(OBJID_CLIENT), kIAccessible,
                                  reinterpret_cast<void**>(&native)) != S_OK ||
        native == nullptr) {
        std::fprintf(stderr, "no system accessible object for the list\n");
        return;
    }
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (long id = 1; id <= count; ++id) {
        std::printf("%s\t%s\n", Entry(program, id).c_str(), Entry(native, id).c_str());
    }
    native->Release();
}

// Every control of the window with its name and description, as a screen
// reader would read each when it took the focus.
int PrintEveryControl(HWND window) {
    std::vector<HWND> controls;
    EnumChildWindows(
        window,
        [](HWND control, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(control);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    const VARIANT self = ChildId(CHILDID_SELF);
    for (const HWND control : controls) {
        wchar_t className[64] = L"";
        GetClassNameW(control, className, static_cast<int>(std::size(className)));
        IAccessible* accessible = nullptr;
        if (AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                       reinterpret_cast<void**>(&accessible)) != S_OK ||
            accessible == nullptr) {
            std::fprintf(stderr, "no accessible object for a %s\n", Utf8(className).c_str());
            return 3;
        }
        std::printf("%s\t%s\t%s\n", Utf8(className).c_str(),
                    Read(accessible, &IAccessible::get_accName, self).c_str(),
                    Read(accessible, &IAccessible::get_accDescription, self).c_str());
        accessible->Release();
    }
    return controls.empty() ? 1 : 0;
}

// The window watched for focus events, by its title, and once seen by its
// handle; the hook's callback takes no argument of its own.
struct Watched {
    std::wstring title;
    HWND window = nullptr;
};
Watched watched;

// Out of context, as NVDA listens: the event is queued to this thread, and
// the reads below go to the program, which answers them once it takes its
// next message, as it would answer a screen reader.
void CALLBACK OnFocus(HWINEVENTHOOK, DWORD, HWND control, LONG object, LONG child, DWORD, DWORD) {
    const HWND top = control == nullptr ? nullptr : GetAncestor(control, GA_ROOT);
    if (top == nullptr || (top != watched.window && TextOf(top) != watched.title)) {
        return;
    }
    watched.window = top;
    wchar_t className[64] = L"";
    GetClassNameW(control, className, static_cast<int>(std::size(className)));
    IAccessible* accessible = nullptr;
    VARIANT id;
    VariantInit(&id);
    const HRESULT found = AccessibleObjectFromEvent(control, static_cast<DWORD>(object),
                                                    static_cast<DWORD>(child), &accessible, &id);
    if (found != S_OK || accessible == nullptr) {
        std::fprintf(stderr, "no accessible object at the focus of a %s: 0x%08lx\n",
                     Utf8(className).c_str(), static_cast<unsigned long>(found));
        std::printf("%s\t\t-1\t\t-1\n", Utf8(className).c_str());
    } else {
        std::printf("%s\t%s\t%ld\t%s\t%ld\n", Utf8(className).c_str(),
                    Read(accessible, &IAccessible::get_accName, id).c_str(),
                    Read(accessible, &IAccessible::get_accRole, id),
                    Read(accessible, &IAccessible::get_accDescription, id).c_str(),
                    Read(accessible, &IAccessible::get_accState, id));
        accessible->Release();
    }
    VariantClear(&id);
    std::fflush(stdout);
}

int PrintFocusEvents(const char* title) {
    watched.title = Wide(title);
    // Every process: the program may not run yet.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocus, 0, 0,
                        WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (hook == nullptr) {
        std::fprintf(stderr, "no focus events: %lu\n", GetLastError());
        return 3;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    // The timer's messages wake the loop to see whether the window is gone.
    constexpr UINT kLookEveryMs = 250;
    SetTimer(nullptr, 0, kLookEveryMs, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0 &&
           (watched.window == nullptr || IsWindow(watched.window))) {
        DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[2] : "";
    if (argc < 2 || argc > 3 ||
        (argc == 3 && mode != "entries" && mode != "every" && mode != "events")) {
        std::fprintf(stderr, "usage: focused_accessible TITLE [entries|every|events]\n");
        return 2;
    }
    if (mode == "events") {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const int status = PrintFocusEvents(argv[1]);
        CoUninitialize();
        return status;
    }
    const HWND window = ShownWindowTitled(argv[1]);
    if (window == nullptr) {
        return 1;
    }
    if (mode == "every") {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const int status = PrintEveryControl(window);
        CoUninitialize();
        return status;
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
    const VARIANT self = ChildId(CHILDID_SELF);
    std::printf("%s\t%ld\t%s\t%ld\n", Read(accessible, &IAccessible::get_accName, self).c_str(),
                Read(accessible, &IAccessible::get_accRole, self),
                Read(accessible, &IAccessible::get_accDescription, self).c_str(),
                Read(accessible, &IAccessible::get_accState, self));
    if (mode == "entries") {
        PrintEntries(focus, accessible);
    }
    accessible->Release();
    CoUninitialize();
    return 0;
}
