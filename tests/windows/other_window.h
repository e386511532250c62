#pragma once

// What the test tools that read a running program's window from another
// process share: the window found by its title, its texts, and UTF-8 for
// the shell scripts that call them.
#include <windows.h>

#include <string>

inline std::string Utf8(const std::wstring& text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
    return utf8;
}

inline std::wstring Wide(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
    return wide;
}

/// Asks the window itself: for another process's control GetWindowText gives
/// only the caption it was created with, not, say, what was typed into it.
inline std::wstring TextOf(HWND window) {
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

/// The shown top-level window with this title (UTF-8), or null.
inline HWND ShownWindowTitled(const char* title) {
    struct Search {
        std::wstring title;
        HWND found = nullptr;
    } search{Wide(title)};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* searching = reinterpret_cast<Search*>(param);
            if (IsWindowVisible(window) && TextOf(window) == searching->title) {
                searching->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

/// The active and the focused window of the thread that runs this window,
/// both null where the system cannot tell.
inline GUITHREADINFO InputStateOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) {
        thread.hwndActive = nullptr;
        thread.hwndFocus = nullptr;
    }
    return thread;
}
