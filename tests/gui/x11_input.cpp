/*
 * Turns characters and toolkit key codes into fake key events on the X server. A character or key
 * becomes a keysym, the keysym a keycode with or without Shift, and the keycode a press and
 * release wrapped in its modifiers. The constructor finds one keycode without any binding; a
 * keysym that the layout offers on neither of its first two levels is bound to it just before use,
 * replacing the one before. The destructor clears that binding again.
 */
#include "x11_input.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <wx/defs.h>
#include <wx/utils.h>

#include <stdexcept>
#include <string>

namespace {

// X keysyms equal the code point up to Latin-1; beyond it they carry the code
// point under a fixed prefix.
KeySym KeysymOf(char32_t character) {
    // The euro sign, U+20AC, becomes 0x010020AC, while U+00E9 stays 0xE9.
    return character < 0x100 ? character : 0x01000000 | character;
}

KeySym KeysymOfKey(int key) {
    switch (key) {
        case WXK_RETURN:
            return XK_Return;
        case WXK_BACK:
            return XK_BackSpace;
        case WXK_DELETE:
            return XK_Delete;
        case WXK_HOME:
            return XK_Home;
        case WXK_END:
            return XK_End;
        case WXK_ESCAPE:
            return XK_Escape;
        case WXK_LEFT:
            return XK_Left;
        case WXK_RIGHT:
            return XK_Right;
        case WXK_TAB:
            return XK_Tab;
        default:
            // Codes from 1 up to WXK_START are characters and pass through; a special key not
            // listed above throws rather than typing something else.
            if (key <= 0 || key >= WXK_START) {
                throw std::invalid_argument("no X key for the toolkit's key " +
                                            std::to_string(key));
            }
            return KeysymOf(static_cast<char32_t>(key));
    }
}

}  // namespace

// The toolkit's own connection, so that it learns of a rebound key before
// the key's first press.
X11Input::X11Input() : m_display(wxGetX11Display()) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // The null test comes first, since the query needs an open display.
    if (m_display == nullptr ||
        !XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor)) {
        throw std::runtime_error("the X server offers no test extension");
    }
    int first = 0;
    int last = 0;
    XDisplayKeycodes(m_display, &first, &last);
    int perKeycode = 0;
    KeySym* map =
        XGetKeyboardMapping(m_display, static_cast<KeyCode>(first), last - first + 1, &perKeycode);
    // Searches from the highest keycode down and stops at the first free one. X keycodes start at
    // 8, so 0 can mean that none was found.
    for (int keycode = last; keycode >= first && m_spareKeycode == 0; --keycode) {
        bool unused = true;
        for (int i = 0; i < perKeycode; ++i) {
            // The map holds perKeycode keysyms for each keycode in turn: with first 8 and 7 per
            // keycode, keycode 10 starts at index 14.
            unused = unused && map[(keycode - first) * perKeycode + i] == NoSymbol;
        }
        if (unused) {
            m_spareKeycode = static_cast<unsigned>(keycode);
        }
    }
    XFree(map);
    if (m_spareKeycode == 0) {
        throw std::runtime_error("the keyboard has no spare keycode");
    }
}

X11Input::~X11Input() {
    KeySym none[] = {NoSymbol, NoSymbol};
    // The mapping belongs to the server and would outlast this object, so it is undone here and
    // the sync waits until the server has done so.
    XChangeKeyboardMapping(m_display, static_cast<int>(m_spareKeycode), 2, none, 1);
    XSync(m_display, False);
}

void X11Input::Type(char32_t character) {
    bool withShift = false;
    const unsigned keycode = KeycodeFor(KeysymOf(character), withShift);
    Tap(keycode, withShift, false);
}

void X11Input::Press(int key, bool withControl) {
    bool withShift = false;
    const unsigned keycode = KeycodeFor(KeysymOfKey(key), withShift);
    Tap(keycode, withShift, withControl);
}

void X11Input::Click(int x, int y, unsigned button) {
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XFlush(m_display);
}

unsigned X11Input::KeycodeFor(unsigned long keysym, bool& withShift) {
    const KeyCode keycode = XKeysymToKeycode(m_display, keysym);
    // The spare key may still carry an earlier keysym; it is passed over here and bound afresh
    // below.
    if (keycode != 0 && keycode != m_spareKeycode) {
        for (const bool shifted : {false, true}) {
            // The keysym may sit on a level that Shift alone doesn't reach; then neither test
            // matches and the spare key serves.
            if (XkbKeycodeToKeysym(m_display, keycode, 0, shifted ? 1 : 0) == keysym) {
                withShift = shifted;
                return keycode;
            }
        }
    }
    // Bound on both levels, so the key types it whatever the modifiers.
    KeySym both[] = {keysym, keysym};
    XChangeKeyboardMapping(m_display, static_cast<int>(m_spareKeycode), 2, both, 1);
    // The server must have taken the new binding before the key is pressed.
    XSync(m_display, False);
    withShift = false;
    return m_spareKeycode;
}

// Modifiers go down before the key and come up after it in reverse order, so none stays held for
// the next call.
void X11Input::Tap(unsigned keycode, bool withShift, bool withControl) {
    const unsigned shift = XKeysymToKeycode(m_display, XK_Shift_L);
    const unsigned control = XKeysymToKeycode(m_display, XK_Control_L);
    if (withControl) {
        XTestFakeKeyEvent(m_display, control, True, CurrentTime);
    }
    if (withShift) {
        XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
    }
    XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
    if (withShift) {
        XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
    }
    if (withControl) {
        XTestFakeKeyEvent(m_display, control, False, CurrentTime);
    }
    XFlush(m_display);
}
