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

namespace {

std::string Utf8(const std::wstring& text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
    return utf8;
}

std::wstring Wide(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
    return wide;
}

// Asks the window itself: for another process's control GetWindowText gives
// only the caption it was created with, not, say, what was typed into it.
std::wstring TextOf(HWND window) {
    constexpr UINT kTimeoutMs = 2000;
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs,
                             &length)) {
        return L"?";
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, kTimeoutMs, &copied);
    text.resize(copied);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

struct Search {
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK FindShownWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (IsWindowVisible(window) && TextOf(window) == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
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
    Search search{Wide(argv[1])};
    EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        return 1;
    }
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(search.found, nullptr), &thread);
    PrintWindow(search.found, thread.hwndActive);
    EnumChildWindows(search.found, PrintControl, reinterpret_cast<LPARAM>(thread.hwndFocus));
    return 0;
}
