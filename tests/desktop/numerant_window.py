"""The program's window as AT-SPI shows it to assistive technologies."""

import os
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Extents of anything scrolled out of view.
OUT_OF_VIEW = -(2**31)


def test_data_lines(name):
    """The lines of a data file shared with the other levels' tests, without comments."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", name)
    with open(path, encoding="utf-8") as data:
        return [line.rstrip("\n") for line in data if line.strip() and not line.startswith("#")]


def window_fact(name):
    """A fact of window_facts.tsv, which the window tests hold the program to."""
    for line in test_data_lines("window_facts.tsv"):
        key, _, value = line.partition("\t")
        if key == name:
            return value
    raise KeyError(f"window_facts.tsv has no fact {name}")


def wait_for(what, predicate, seconds=15.0):
    """Pumps AT-SPI's events until predicate() is true; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        try:
            result = predicate()
        except GLib.Error:
            # An object can vanish or change while the window is being built.
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what}")
        while context.iteration(False):
            pass
        time.sleep(0.05)


def children(accessible):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            yield child


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def has_state(accessible, state):
    return accessible.get_state_set().contains(state)


def extents(accessible):
    """(x, y, width, height) in the window's coordinates."""
    rect = accessible.get_extents(Atspi.CoordType.WINDOW)
    return rect.x, rect.y, rect.width, rect.height


def inside(inner, outer):
    """True if the rectangle inner, (x, y, width, height), lies wholly in
    outer; never for one scrolled out of view."""
    x, y, width, height = inner
    ox, oy, owidth, oheight = outer
    return x != OUT_OF_VIEW and ox <= x and oy <= y and x + width <= ox + owidth and \
        y + height <= oy + oheight


def text_of(accessible):
    # Through the Text interface: from AT-SPI 2.56 on, the Accessible's own
    # get_text() takes no range and returns that interface instead.
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


class Window:
    """The controls of the program's window, found by role and name."""

    def __init__(self, pid):
        self.frame = wait_for("the program's window on the accessibility bus",
                              lambda: self._find_frame(pid))
        # The panel that holds the check list is the window's client area; on
        # Wayland the header bar that GTK draws is a panel beside it.
        self.client = wait_for("the window's controls", self._find_client)
        self.list = self._only(Atspi.Role.TABLE)
        self.list_pane = self._only(Atspi.Role.SCROLL_PANE)
        self.answer = self._only(Atspi.Role.TEXT)
        self.question, self.verdict = self._all(Atspi.Role.LABEL)
        self.buttons = {button.get_name(): button for button in self._all(Atspi.Role.PUSH_BUTTON)}

    @staticmethod
    def _find_frame(pid):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app.get_process_id() != pid:
                continue
            for frame in children(app):
                if frame.get_role() == Atspi.Role.FRAME and frame.get_name() == window_fact("title"):
                    return frame
        return None

    def _find_client(self):
        for panel in descendants(self.frame):
            if panel.get_role() == Atspi.Role.PANEL and any(
                    child.get_role() == Atspi.Role.SCROLL_PANE for child in children(panel)):
                return panel
        return None

    # By role, not by the role's name: AT-SPI 2.56 names a push button "button".
    def _all(self, role):
        return [child for child in children(self.client) if child.get_role() == role]

    def _only(self, role):
        for control in descendants(self.client):
            if control.get_role() == role:
                return control
        raise AssertionError(f"no {role.value_nick} in the window")

    def sizes(self):
        """Width and height of every control, keyed by what it is."""
        named = {
            "client area": self.client,
            "check list": self.list_pane,
            "answer field": self.answer,
            "question": self.question,
            "verdict": self.verdict,
        }
        named.update({f"button {name}": button for name, button in self.buttons.items()})
        return {key: list(extents(control)[2:]) for key, control in named.items()}

    def category_cells(self, label):
        """The check box cell and the text cell of one category's row."""
        cells = list(children(self.list))
        for index, cell in enumerate(cells):
            if cell.get_name() == label and index > 0:
                return cells[index - 1], cell
        raise AssertionError(f"no row {label} in the check list")

    def reachable(self):
        """Every control that can take the keyboard's focus, the entries of a list left in it."""
        found = []

        # A scroll pane says it is focusable, but the keyboard lands on what it holds.
        def walk(accessible):
            for child in children(accessible):
                if has_state(child, Atspi.StateType.FOCUSABLE) and \
                        child.get_role() != Atspi.Role.SCROLL_PANE:
                    found.append(child)
                else:
                    walk(child)

        walk(self.client)
        return found

    def focused(self):
        for control in descendants(self.client):
            if has_state(control, Atspi.StateType.FOCUSED):
                return control
        return None


def labelled_by(accessible):
    """The names of the labels a control is labelled by."""
    return [relation.get_target(index).get_name()
            for relation in accessible.get_relation_set()
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
            for index in range(relation.get_n_targets())]


def program_pid():
    """The program's process id, from desktop_session.sh, which may start the program later."""
    if "NUMERANT_PID" in os.environ:
        return int(os.environ["NUMERANT_PID"])
    path = os.environ["NUMERANT_PID_FILE"]
    return int(wait_for("the program to be started", lambda: os.path.exists(path) and
                        open(path, encoding="utf-8").read().strip()))


def ready_for_program():
    """Tells desktop_session.sh that the checker is ready for the program to start."""
    open(os.environ["NUMERANT_READY_FILE"], "w", encoding="utf-8").close()
