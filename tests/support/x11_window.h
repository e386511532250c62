#pragma once

#include <X11/Xlib.h>

#include <sys/types.h>

#include <string>
#include <vector>

/// The connection to the X server that DISPLAY names, closed when it goes;
/// null if there is no server.
class X11Display {
public:
    X11Display();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    Display* get() const { return m_display; }

private:
    Display* m_display;
};

/// The items of a 32-bit property (CARDINAL, ATOM, WINDOW), empty if absent.
std::vector<unsigned long> WindowProperty32(Display* display, Window window, const char* name,
                                            Atom type);

/// The text of an 8-bit property of any type, empty if absent.
std::string WindowPropertyText(Display* display, Window window, const char* name);

/// The instance part of WM_CLASS, empty if absent.
std::string WindowClassInstance(Display* display, Window window);

/// Whether the window's _NET_WM_PID names process `pid`.
bool WindowBelongsTo(Display* display, Window window, pid_t pid);

/// The viewable top-level window of process `pid`, or None.
Window FindTopLevelWindowOf(Display* display, pid_t pid);

/// Asks the window to close, as a window manager's close box does.
void AskWindowToClose(Display* display, Window window);
