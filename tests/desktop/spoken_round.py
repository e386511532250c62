"""Checks what Debian's Orca says of the window: the question at open, then
each verdict of the keyboard rounds.

  spoken_round.py SPEECH_LOG desktop      the keyboard is there before the window opens
  spoken_round.py SPEECH_LOG first-key    the window gets the keyboard at the first key

Run by desktop_session.sh with NUMERANT_SCREEN_READER=1, which starts Orca
with its speech written to SPEECH_LOG, and with NUMERANT_CHECKER_FIRST=1,
so that this makes the keyboard before the program starts. On a desktop the
keyboard is there from the login on, and a new window has it as soon as it
is mapped; a headless mutter has no keyboard until it is sent a key, and
then gives the window the keyboard with that key ("first-key"): the run that
checks what Orca 48 makes of a key that comes with the window's activation.

The rounds come from tests/support/keyboard_round.tsv and are played as
keyboard_round.py plays them; what is checked here is only what is spoken.
Where the question is not spoken at open, the events that the program raised
through AT-SPI at that moment, and what Orca's own log says it did with
them, tell whether the program or Orca dropped it. The run fails, except in
a first-key run where the evidence shows that Orca dropped it: that is
printed as known, and the verdicts are still checked.
"""

import os
import sys
import time

import desktop_keyboard
from keyboard_round import QUESTION, KeyboardRound, rounds
from numerant_window import Atspi, Window, program_pid, ready_for_program, wait_for

# Seconds from one verdict to the next at the least, as a person answers.
PERSON_PACE = 3.0


class Speech:
    """The utterances Orca has written so far, one a line."""

    def __init__(self, path):
        self.path = path
        self.heard = 0

    def lines(self):
        with open(self.path, encoding="utf-8") as log:
            return [line.rstrip("\n") for line in log]

    def wait_said(self, what, text, seconds=15.0):
        """Waits until Orca says something holding `text`, after what it was last heard to say."""
        def said():
            lines = self.lines()
            for index in range(self.heard, len(lines)):
                if text in lines[index]:
                    return index + 1
            return None

        try:
            self.heard = wait_for(f"Orca to say {what}: \"{text}\"", said, seconds)
        except AssertionError:
            print(f"Orca said: {self.lines()}")
            raise
        print(f"ok: Orca said {what}: \"{self.lines()[self.heard - 1]}\"")


class WindowEvents:
    """What the program tells assistive technologies when its window first has the keyboard."""

    KINDS = ("window:activate", "object:state-changed:active", "object:state-changed:focused")

    def __init__(self):
        self.log = []
        # Kept as a member: the listener works only as long as it lives.
        self.listener = Atspi.EventListener.new(self.record)
        for kind in self.KINDS:
            self.listener.register(kind)

    def record(self, event):
        if event.type.startswith("object:state-changed") and event.detail1 != 1:
            return
        try:
            role = event.source.get_role_name()
        except Exception:  # noqa: BLE001 - the source may be gone already
            role = "?"
        self.log.append(f"{event.type} {role}")

    def say_which(self, orca_log):
        """Whether the program or Orca dropped the question at open, with the evidence."""
        print("The program raised, in this order:")
        for line in self.log:
            print(f"  {line}")
        field_focused = "object:state-changed:focused text" in self.log
        activated = "window:activate frame" in self.log
        if not (field_focused and activated):
            return ("the program's: it did not raise the window's activation and the answer "
                    "field's focus")
        # Orca 48's own words for taking the window from a key press, and for
        # then ignoring the focus event of the object it had moved to.
        by_key = [line for line in orca_log if "Updating window and active window to" in line]
        ignored = [line for line in orca_log
                   if "Setting locus of focus to existing locus of focus" in line]
        print("Orca's log:")
        for line in by_key + ignored:
            print(f"  {line.strip()[:160]}")
        if by_key and ignored:
            return ("Orca's: the program raised the window's activation and the field's focus, "
                    "but Orca took the window from its first key press before those events and "
                    "moved to the field silently, then dropped the field's focus event as "
                    "already known")
        return "unknown: the program raised the events, and Orca's log does not say why it was silent"


def main(argv):
    if len(argv) != 3 or argv[2] not in ("desktop", "first-key"):
        print(__doc__, file=sys.stderr)
        return 2
    speech = Speech(argv[1])
    events = WindowEvents()
    keyboard = None
    if argv[2] == "desktop" and os.environ.get("GDK_BACKEND") == "wayland":
        # mutter's keyboard, made and used once before the window exists.
        keyboard = desktop_keyboard.MutterKeyboard()
    ready_for_program()
    window = Window(program_pid())
    if keyboard is None:
        keyboard = desktop_keyboard.for_session(program_pid())
    round_ = KeyboardRound(window, keyboard)
    question = window.question.get_name()
    assert QUESTION.fullmatch(question), f"the window asks \"{question}\""
    try:
        # Orca says the window's name first, unless the field's focus reaches
        # it before the window's activation, as on a loaded machine.
        speech.wait_said("the question at open", question)
    except AssertionError:
        debug_log = os.path.join(os.path.dirname(argv[1]), "orca-debug.log")
        with open(debug_log, encoding="utf-8", errors="replace") as log:
            fault = events.say_which(log.readlines())
        # A key that gives the window the keyboard races Orca 48's handling
        # of the window's own events; about half such runs lose the question
        # when Orca is given an X display of its own. That is Orca's to mend;
        # anything else that loses the question fails here.
        if argv[2] != "first-key" or not fault.startswith("Orca's"):
            print(f"FAIL: the question was not spoken at open; the fault is {fault}")
            raise
        print(f"known: the question was not spoken at open; the fault is {fault}")

    last_verdict = [0.0]

    def judge(answer, verdict, goes_to, what):
        # Orca 48 keeps what it made of a control's description for up to two
        # seconds (its generator's cache, cleared every 2 s, with no regard to
        # the description's change event), so a verdict that comes to the
        # same button sooner is spoken as the one before. A person takes
        # longer than that to read a question and type an answer.
        time.sleep(max(0.0, last_verdict[0] + PERSON_PACE - time.monotonic()))
        KeyboardRound.judge(round_, answer, verdict, goes_to, what)
        speech.wait_said(f"the verdict on the {what}", verdict)
        last_verdict[0] = time.monotonic()

    round_.judge = judge
    for row in rounds():
        if row.checked == "defaults":
            round_.play(row)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
