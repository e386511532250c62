/*
 * Reads properties of X11 windows, picks out a process's window and sends it a close request, all
 * over a connection that the caller passes in. Finding a window walks the root's children, matches
 * each one's owner through the property reader, then checks that it is viewable. Buffers that Xlib
 * allocates are copied into C++ containers and freed before each function returns.
 */
#include "x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

Atom Intern(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

}  // namespace

X11Display::X11Display() : m_display(XOpenDisplay(nullptr)) {}

X11Display::~X11Display() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

std::vector<unsigned long> WindowProperty32(Display* display, Window window, const char* name,
                                            Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // The length counts 32-bit units, so at most 4 MiB are read and anything beyond is dropped. If
    // the property has another type, the call still succeeds but with a count of zero, which
    // leaves the result empty.
    if (XGetWindowProperty(display, window, Intern(display, name), 0, 1L << 20, False, type,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        // Xlib hands 32-bit items over as longs, whatever the width of long.
        if (format == 32) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            items.assign(longs, longs + count);
        }
        XFree(data);
    }
    return items;
}

std::string WindowPropertyText(Display* display, Window window, const char* name) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    // 1024 units of 32 bits cap the text at 4096 bytes; longer text is cut there.
    if (XGetWindowProperty(display, window, Intern(display, name), 0, 1024, False, AnyPropertyType,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 8) {
            text.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
    }
    return text;
}

std::string WindowClassInstance(Display* display, Window window) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) {
        return {};
    }
    const std::string instance = hint.res_name != nullptr ? hint.res_name : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return instance;
}

bool WindowBelongsTo(Display* display, Window window, pid_t pid) {
    const auto owner = WindowProperty32(display, window, "_NET_WM_PID", XA_CARDINAL);
    // The size check comes first, so an absent property gives false and owner[0] is not read.
    return owner.size() == 1 && owner[0] == static_cast<unsigned long>(pid);
}

Window FindTopLevelWindowOf(Display* display, pid_t pid) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return None;
    }
    // Children come in stacking order from the bottom up, so among several matches the lowest one
    // wins.
    for (unsigned int i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes;
        if (WindowBelongsTo(display, children[i], pid) &&
            XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            found = children[i];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

void AskWindowToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(display, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Intern(display, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &event);
    // XSendEvent only queues the request; without the flush it could stay in the buffer while the
    // caller waits.
    XFlush(display);
}
