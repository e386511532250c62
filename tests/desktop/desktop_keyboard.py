"""Keys typed into the program's window as a keyboard types them, on X11 or on GNOME's Wayland.

  keyboard = desktop_keyboard.for_session(pid)   # from the session's GDK_BACKEND
  keyboard.keys("shift+Tab", "Return")           # key names as xdotool spells them
  keyboard.type("1A")

On X11 the keys go through the X server's test extension (xdotool), after the
window is given the input focus. On Wayland no client may type into another,
so the keys go through GNOME's compositor itself: mutter's RemoteDesktop
input on the session bus, which delivers them from one virtual keyboard as a
real one would. One session serves the whole run; a keyboard made anew for
each key (as wtype makes under sway) loses keys, and a Return on a focused
button goes unanswered.
"""

import os
import subprocess
import time

from gi.repository import Gio, GLib

from numerant_window import Atspi, wait_for

# X keysyms of the keys the tests name, as xdotool spells them; a printable
# ASCII character's keysym is its own code.
KEYSYMS = {"Shift_L": 0xFFE1, "shift": 0xFFE1, "Return": 0xFF0D, "Tab": 0xFF09,
           "End": 0xFF57, "Home": 0xFF50, "BackSpace": 0xFF08, "Escape": 0xFF1B,
           "space": 0x20}

# Between two key events, as a person's typing leaves time for the program to
# take each one; xdotool's --delay does the same on X11.
KEY_GAP = 0.05


class XTestKeyboard:
    def __init__(self, pid, frame=None):
        window_id = wait_for("the program's X window", lambda: self._x_window(pid))
        # A window that has the keyboard already is left alone: taking the
        # X focus from the pointer's window and giving it back makes the
        # window lose and regain the keyboard, and a screen reader present
        # it a second time.
        if frame is not None and self._becomes_active(frame):
            return
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)

    @staticmethod
    def _becomes_active(frame):
        try:
            wait_for("the window to have the keyboard",
                     lambda: frame.get_state_set().contains(Atspi.StateType.ACTIVE), 5.0)
        except AssertionError:
            return False
        return True

    @staticmethod
    def _x_window(pid):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True)
        return found.stdout.split()[0] if found.stdout.split() else None

    @staticmethod
    def keys(*keys):
        subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)

    @staticmethod
    def type(text):
        subprocess.run(["xdotool", "type", "--delay", "50", text], check=True)


class MutterKeyboard:
    """mutter's org.gnome.Mutter.RemoteDesktop session, kept for the whole run.

    The session lives as long as the bus connection that made it, so this
    object holds both.
    """

    SERVICE = "org.gnome.Mutter.RemoteDesktop"

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        # mutter names itself on the bus a moment after its socket appears.
        path = wait_for("mutter's RemoteDesktop on the session bus", self._create_session)
        self.session = Gio.DBusProxy.new_sync(
            self.bus, Gio.DBusProxyFlags.DO_NOT_LOAD_PROPERTIES, None, self.SERVICE, path,
            self.SERVICE + ".Session", None)
        self.session.call_sync("Start", None, Gio.DBusCallFlags.NONE, -1, None)
        # A headless mutter has no keyboard of its own, and gives a new window
        # the keyboard's focus only with the first key it is sent: a Shift,
        # which types nothing, so that no character of the run is lost to it.
        self.keys("Shift_L")

    def _create_session(self):
        try:
            reply = self.bus.call_sync(self.SERVICE, "/org/gnome/Mutter/RemoteDesktop",
                                       self.SERVICE, "CreateSession", None,
                                       GLib.VariantType("(o)"), Gio.DBusCallFlags.NONE, -1, None)
        except GLib.Error as error:
            if "ServiceUnknown" in str(error) or "UnknownMethod" in str(error):
                return None
            raise
        return reply.unpack()[0]

    def _key(self, keysym, pressed):
        self.session.call_sync("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)),
                               Gio.DBusCallFlags.NONE, -1, None)
        time.sleep(KEY_GAP)

    def _chord(self, keysyms):
        """Presses the keys in order and lets them go in the opposite order, as fingers do."""
        for keysym in keysyms:
            self._key(keysym, True)
        for keysym in reversed(keysyms):
            self._key(keysym, False)

    def keys(self, *keys):
        for key in keys:
            self._chord([self._keysym(name) for name in key.split("+")])

    def type(self, text):
        # A capital letter's keysym is typed with its Shift by mutter itself.
        for character in text:
            if not " " < character <= "~":
                raise ValueError(f"cannot type {character!r}")
            self._chord([ord(character)])

    @staticmethod
    def _keysym(name):
        if name not in KEYSYMS:
            raise ValueError(f"no key is called {name}")
        return KEYSYMS[name]


def for_session(pid, frame=None):
    """The keyboard of the session the program was started in; given the
    window's frame, it types into the window without moving the X focus
    where the window has the keyboard already."""
    if os.environ.get("GDK_BACKEND") == "wayland":
        return MutterKeyboard()
    return XTestKeyboard(pid, frame)
