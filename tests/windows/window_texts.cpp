// Prints what a running program's window shows, read through the system's
// own window calls, so that a test driving the program from outside can
// check it: first the top-level window whose title is the argument, then each
// of its controls in creation order, one a line, as
//   class <tab> enabled <tab> focused <tab> left <tab> top <tab> width <tab> height <tab> text
// with 1 or 0 for enabled and focused (for the window itself: active) and the
// rectangle in screen pixels, where a test can click. Exits with 1 while no
// such window is shown.
#include <windows.h>

#include <cstdio>
#include <string>

#include "other_window.h"

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

void PrintWindow(HWND window, HWND focus) {
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("%s\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t%s\n", Utf8(ClassOf(window)).c_str(),
                IsWindowEnabled(window) ? 1 : 0, window == focus ? 1 : 0, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, Utf8(TextOf(window)).c_str());
}

BOOL CALLBACK PrintControl(HWND control, LPARAM focus) {
    PrintWindow(control, reinterpret_cast<HWND>(focus));
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_texts TITLE\n");
        return 2;
    }
    const HWND found = ShownWindowTitled(argv[1]);
    if (found == nullptr) {
        return 1;
    }
    const GUITHREADINFO thread = InputStateOf(found);
    PrintWindow(found, thread.hwndActive);
    EnumChildWindows(found, PrintControl, reinterpret_cast<LPARAM>(thread.hwndFocus));
    return 0;
}
