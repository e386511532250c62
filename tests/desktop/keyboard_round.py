"""Checks the window from outside, as a keyboard and screen reader user meets it.

  keyboard_round.py defaults            the default categories are checked and in view
  keyboard_round.py defaults names      ... and every control has a name to speak
  keyboard_round.py defaults keyboard   ... then whole rounds with real keys only
  keyboard_round.py defaults list-first ... then None and an answer, by keyboard: the run's
                                        first verdict goes to the check list

Keys go through the X server's test extension (xdotool) on X11 and through
mutter's own input on GNOME's Wayland (desktop_keyboard.py), and the window
is read through AT-SPI. The rounds and their verdicts come from the table that
the in-process and Wine tests play too (tests/support/keyboard_round.tsv);
this test checks what only a screen reader sees: the verdict carried as the
description of the control that takes the focus, at its focus event and as a
reader that caches holds it, no stale description when the next question is
asked, and the answer field named by the question. Focus order and the round's flow are the
in-process test's (tests/gui/keyboard_flow_test.cpp); here they are waited
for, to know when to look.
"""

import csv
import re
import sys
from typing import NamedTuple

import desktop_keyboard
from numerant_window import (Atspi, Window, extents, has_state, inside, labelled_by,
                             program_pid, test_data_lines, text_of, wait_for, window_fact)

DEFAULT_CATEGORIES = tuple(window_fact("default_categories").split())
LIST_NAME = window_fact("list_name")
DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


QUESTION = re.compile(test_data_lines("question_pattern.txt")[0])


class Round(NamedTuple):
    checked: str
    answer: str
    verdict: str
    focus: str
    then: str


def rounds():
    """The rounds every keyboard test plays, from the table they share."""
    rows = csv.reader(test_data_lines("keyboard_round.tsv"), delimiter="\t",
                      quoting=csv.QUOTE_NONE)
    return [Round(*row) for row in rows]


def written(number, base):
    """`number` in `base`, written here apart from the engine whose answers it checks."""
    text = ""
    while number > 0:
        number, digit = divmod(number, base)
        text = DIGITS[digit] + text
    return text


def defaults_shown(window):
    """True once the default rows are checked and wholly inside the list's visible area."""
    visible = extents(window.list_pane)
    for label in DEFAULT_CATEGORIES:
        box, text = window.category_cells(label)
        if not has_state(box, Atspi.StateType.CHECKED):
            return False
        if not (inside(extents(box), visible) and inside(extents(text), visible)):
            return False
    return True


def check_defaults(window):
    wait_for(f"rows {' and '.join(DEFAULT_CATEGORIES)} checked and in view",
             lambda: defaults_shown(window))
    print(f"ok: {', '.join(DEFAULT_CATEGORIES)} checked and in the list's visible area")


def check_names(window):
    """Every control that the keyboard reaches has a name for a screen reader to speak."""
    # The window names the field as it asks its first question, which a
    # loaded machine or an emulator may reach after the window is on the bus.
    wait_for("the answer field named by the question",
             lambda: window.answer.get_name() == window.question.get_name())
    reachable = window.reachable()
    print("role\tname\tlabelled by")
    for control in reachable:
        print(f"{control.get_role_name()}\t\"{control.get_name()}\"\t{labelled_by(control)}")
    # The walk must see the known controls, or the check below proves nothing.
    known = [window.list, window.answer, *window.buttons.values()]
    missing = [control.get_role_name() for control in known if control not in reachable]
    assert not missing, f"controls the keyboard reaches were not found: {missing}"
    unnamed = [control.get_role_name() for control in reachable
               if not control.get_name() and not any(labelled_by(control))]
    assert not unnamed, f"controls with nothing to speak: {unnamed}"
    assert window.list.get_name() == LIST_NAME, \
        f"the check list is called \"{window.list.get_name()}\", not \"{LIST_NAME}\""
    print(f"ok: the {len(reachable)} controls the keyboard reaches have names; "
          f"the check list is \"{LIST_NAME}\"")


class KeyboardRound:
    def __init__(self, window, keyboard=None):
        self.window = window
        self.focus_log = []
        # Kept as a member: the listener works only as long as it lives.
        self.listener = Atspi.EventListener.new(self.record)
        self.listener.register("object:state-changed:focused")
        # A reader that caches, as libatspi does inside Atspi.event_main(),
        # keeps what it has read and refreshes it only on change events: a
        # description is then heard at a focus event only if its change was
        # announced before it.
        window.frame.get_application().set_cache_mask(Atspi.Cache.DEFAULT)
        self.keyboard = keyboard or desktop_keyboard.for_session(program_pid())

    # A screen reader reads the description of a control when the control's
    # focus event reaches it, as this does.
    def record(self, event):
        if event.detail1 == 1:
            self.focus_log.append((event.source, event.source.get_description()))

    def keys(self, *keys):
        self.keyboard.keys(*keys)

    def type(self, text):
        self.keyboard.type(text)

    def focused_is(self, control):
        focused = self.window.focused()
        return focused is not None and focused == control

    def wait_focus(self, control, what):
        wait_for(f"the focus on {what}", lambda: self.focused_is(control))

    def question(self):
        number, source, target = QUESTION.fullmatch(self.window.question.get_name()).groups()
        return int(number, int(source)), int(target)

    def asking(self):
        """Waits for a new question: field enabled, empty and focused, no verdict anywhere."""
        window = self.window
        wait_for("the answer field enabled, empty and focused, and no verdict", lambda: (
            has_state(window.answer, Atspi.StateType.ENABLED) and text_of(window.answer) == ""
            and self.focused_is(window.answer) and window.verdict.get_name() == ""
            and window.buttons["Next"].get_description() == ""
            and window.list.get_description() == ""))
        # The field is named by the question, so that a screen reader says
        # what to convert; by a name of its own, read afresh at each focus,
        # and by no label, whose text a reader may keep from an earlier
        # question.
        question = window.question.get_name()
        assert window.answer.get_name() == question, \
            f"the answer field is named \"{window.answer.get_name()}\", not by the question " \
            f"\"{question}\""
        assert not labelled_by(window.answer), \
            f"the answer field is labelled by {labelled_by(window.answer)}"

    def judge(self, answer, verdict, goes_to, what):
        """Types the answer and Return; the verdict must reach `goes_to` before the focus."""
        window = self.window
        question = window.question.get_name()
        self.type(answer)
        wait_for(f"{answer} in the field", lambda: text_of(window.answer) == answer)
        self.focus_log.clear()
        self.keys("Return")
        wait_for(f"the verdict \"{verdict}\" on {what}, and the focus there", lambda: (
            window.verdict.get_name() == verdict and goes_to.get_description() == verdict
            and self.focused_is(goes_to)))
        # The field and Enter disabled, the answer and the question kept: the
        # in-process keyboard test checks those on the same rounds.
        said = wait_for(f"the focus event of the {what}", lambda: self.focus_events(goes_to))
        # A reader speaks at the first of them.
        assert all(description == verdict for description in said), \
            f"{what} took the focus with the descriptions {said}"
        print(f"ok: {answer} for {question}: \"{verdict}\" on the focused {what}")

    def focus_events(self, control):
        """The descriptions `control` had when it took the focus, as a screen reader saw them."""
        return [description for source, description in self.focus_log if source == control]

    def play(self, round_):
        """Answers the question as the round says and checks the verdict and the focus."""
        window = self.window
        goes_to = {"next": (window.buttons["Next"], "Next button"),
                   "list": (window.list, "check list")}[round_.focus]
        number, base = self.question()
        right = written(number, base)
        answer = right if round_.answer == "right" else written(number % 255 + 1, base)
        self.judge(answer, round_.verdict.replace("{answer}", right), *goes_to)
        if round_.then != "-":
            self.keys(round_.then)
            self.asking()
            print(f"ok: {round_.then} on the {goes_to[1]} asked the next question")

    def run(self):
        window = self.window
        table = rounds()
        self.asking()
        for round_ in table:
            if round_.checked == "defaults":
                self.play(round_)

        # To the list, to its end, then Default brings the default rows back.
        self.keys("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
        self.wait_focus(window.list, "the check list")
        self.keys("End")
        wait_for("the list scrolled away from the default rows",
                 lambda: not defaults_shown(window))
        self.keys("Tab", "Tab")
        self.wait_focus(window.buttons["Default"], "Default")
        self.keys("space")
        check_defaults(window)

        self.keys("Tab")
        self.none_then_answer()

    def none_then_answer(self):
        """None leaves Next disabled; the rounds played with nothing checked follow."""
        window = self.window
        self.wait_focus(window.buttons["None"], "None")
        self.keys("space")
        wait_for("Next disabled",
                 lambda: not has_state(window.buttons["Next"], Atspi.StateType.ENABLED))
        self.keys("Tab")
        self.wait_focus(window.answer, "the answer field")
        for round_ in rounds():
            if round_.checked == "none":
                self.play(round_)

    def run_list_first(self):
        """The first verdict of a run, on the list."""
        self.asking()
        self.keys("shift+Tab")
        self.none_then_answer()


def main(argv):
    checks = argv[1:]
    if not checks or any(check not in ("defaults", "names", "keyboard", "list-first")
                         for check in checks):
        print(__doc__, file=sys.stderr)
        return 2
    window = Window(program_pid())
    check_defaults(window)
    if "names" in checks:
        check_names(window)
    if "keyboard" in checks:
        KeyboardRound(window).run()
    if "list-first" in checks:
        KeyboardRound(window).run_list_first()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
