"""Checks what Debian's Orca says of the window: the question at open and
after every Next, each once and before anything is typed, never an earlier
question as the one asked, and each verdict once.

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
keyboard_round.py plays them, at the pace the program and Orca allow: each
answer is typed once Orca has said the question, as a person who cannot see
the screen waits for it. What is checked here is only what is spoken.
Where the question is not spoken at open, the events that the program raised
through AT-SPI at that moment, and what Orca's own log says it did with
them, tell whether the program or Orca dropped it. The run fails, except in
a first-key run where the evidence shows that Orca dropped it: that is
printed as known, and the rest is still checked.
"""

import os
import re
import sys

import desktop_keyboard
from keyboard_round import QUESTION, KeyboardRound, rounds
from numerant_window import Atspi, Window, program_pid, ready_for_program, text_of, wait_for

# A question or a verdict wherever Orca says one, as it says them: the
# question as the label shows it, a verdict with Orca's full stop or without.
QUESTION_SAID = re.compile("(" + QUESTION.pattern.strip("^$") + ")")
VERDICT_SAID = re.compile(r"^(Correct!|No, it's [0-9A-Z]+)\.?$")


class Misspoken(AssertionError):
    """Orca said something other than what the window shows."""


class Speech:
    """The utterances Orca has written so far, one a line."""

    def __init__(self, path):
        self.path = path
        self.heard = 0

    def lines(self):
        with open(self.path, encoding="utf-8") as log:
            return [line.rstrip("\n") for line in log]

    def mark(self):
        """Where what Orca says next will begin."""
        return len(self.lines())

    def wait_said(self, what, kind, expected, seconds=15.0):
        """Waits until Orca says something of a kind (QUESTION_SAID or
        VERDICT_SAID), after what it was last heard to say, and fails at once
        unless it is `expected`: a reader that speaks an earlier question or
        verdict as the present one fails here."""
        def said():
            lines = self.lines()
            for index in range(self.heard, len(lines)):
                found = kind.search(lines[index])
                if found:
                    return index + 1, found.group(1)
            return None

        try:
            self.heard, found = wait_for(f"Orca to say {what}: \"{expected}\"", said, seconds)
        except AssertionError:
            print(f"Orca said: {self.lines()}")
            raise
        if found != expected:
            raise Misspoken(f"Orca said \"{found}\" as {what}, where the window shows "
                            f"\"{expected}\"; all it said: {self.lines()}")
        print(f"ok: Orca said {what}: \"{self.lines()[self.heard - 1]}\"")

    def questions(self, start, end=None):
        """Every question Orca said from line `start` on, up to line `end`, in order."""
        return [said.group(1) for line in self.lines()[start:end]
                for said in QUESTION_SAID.finditer(line)]

    def verdicts(self, start, end=None):
        return [said.group(1) for line in self.lines()[start:end]
                if (said := VERDICT_SAID.match(line))]

    def check_once(self, what, found, expected, start):
        assert found == [expected], (
            f"Orca said {found} where it should have said {what} \"{expected}\" once; "
            f"all it said from there: {self.lines()[start:]}")
        print(f"ok: Orca said {what} once, and nothing else of its kind")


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


class DescriptionCache:
    """Orca 48 keeps what it made of a control's description for up to two
    seconds, until a thread of its own clears its generator's cache, with no
    regard to the description's change events; a verdict that comes to the
    same button sooner is spoken as the one before. The program cannot reach
    that cache: the rounds wait until Orca says in its debug log that it has
    cleared it since it last spoke a verdict. An Orca without that cache
    (Orca 43) is not waited for."""

    GENERATOR = "/usr/lib/python3/dist-packages/orca/generator.py"
    CLEARED = "GENERATOR: Clearing cache."

    def __init__(self, debug_log):
        self.debug_log = debug_log
        with open(self.GENERATOR, encoding="utf-8") as source:
            self.kept = self.CLEARED in source.read()
        self.spoken_at = None

    def lines(self):
        with open(self.debug_log, encoding="utf-8", errors="replace") as log:
            return log.readlines()

    def verdict_spoken(self):
        self.spoken_at = len(self.lines())

    def wait_cleared(self):
        if not self.kept or self.spoken_at is None:
            return
        wait_for("Orca to clear the descriptions it keeps", lambda: any(
            self.CLEARED in line for line in self.lines()[self.spoken_at:]), 5.0)


class SpokenRound(KeyboardRound):
    """The keyboard rounds, with what Orca says checked at every step."""

    def __init__(self, window, keyboard, speech, asked_from):
        super().__init__(window, keyboard)
        self.speech = speech
        self.descriptions = DescriptionCache(
            os.path.join(os.path.dirname(speech.path), "orca-debug.log"))
        # Where Orca's speech of the question being asked begins, or None
        # where Orca dropped it.
        self.asked_from = asked_from

    def judge(self, answer, verdict, goes_to, what):
        question = self.window.question.get_name()
        self.descriptions.wait_cleared()
        self.judged_from = self.speech.mark()
        super().judge(answer, verdict, goes_to, what)
        self.speech.wait_said(f"the verdict on the {what}", VERDICT_SAID, verdict)
        self.descriptions.verdict_spoken()
        self.verdict = verdict
        # Everything said from the question's asking up to its verdict; not
        # for a question that Orca is known to have dropped.
        if self.asked_from is not None:
            self.speech.check_once("the question", self.speech.questions(
                self.asked_from, self.speech.heard), question, self.asked_from)

    def play(self, round_):
        # The key that goes on is pressed here, not in the base class's
        # play(): what Orca says of the verdict ends there.
        KeyboardRound.play(self, round_._replace(then="-"))
        if round_.then == "-":
            return
        next_from = self.speech.mark()
        self.speech.check_once("the verdict", self.speech.verdicts(self.judged_from, next_from),
                               self.verdict, self.judged_from)
        self.keys(round_.then)
        self.asking()
        print(f"ok: {round_.then} on the Next button asked the next question")
        self.asked_from = next_from
        # Answered only once it has been heard, as by a person who cannot
        # see the screen.
        self.speech.wait_said("the new question", QUESTION_SAID, self.window.question.get_name())

    def skip(self):
        """A question left unanswered: a digit typed, then Next by the keyboard."""
        window = self.window
        self.speech.check_once("the question", self.speech.questions(self.asked_from),
                               window.question.get_name(), self.asked_from)
        self.type("1")
        wait_for("1 in the field", lambda: text_of(window.answer) == "1")
        # Past Enter, which the typed digit enabled.
        self.keys("Tab", "Tab")
        self.wait_focus(window.buttons["Next"], "the Next button")
        self.asked_from = self.speech.mark()
        self.keys("Return")
        self.asking()
        print("ok: Return on the Next button skipped to the next question")
        self.speech.wait_said("the question after a skipped one", QUESTION_SAID,
                              window.question.get_name())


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
        keyboard = desktop_keyboard.for_session(program_pid(), window.frame)
    question = window.question.get_name()
    assert QUESTION.fullmatch(question), f"the window asks \"{question}\""
    round_ = SpokenRound(window, keyboard, speech, asked_from=0)
    try:
        # Orca says the window's name first, unless the field's focus reaches
        # it before the window's activation, as on a loaded machine.
        speech.wait_said("the question at open", QUESTION_SAID, question)
    except Misspoken:
        raise
    except AssertionError:
        debug_log = os.path.join(os.path.dirname(argv[1]), "orca-debug.log")
        with open(debug_log, encoding="utf-8", errors="replace") as log:
            fault = events.say_which(log.readlines())
        if argv[2] != "first-key" or not fault.startswith("Orca's"):
            print(f"FAIL: the question was not spoken at open; the fault is {fault}")
            raise
        print(f"known: the question was not spoken at open; the fault is {fault}")
        round_.asked_from = None
        speech.heard = speech.mark()
    round_.asking()
    for row in rounds():
        if row.checked == "defaults":
            round_.play(row)
    round_.skip()
    # The last question has no verdict yet: what was said of it so far.
    speech.check_once("the last question", speech.questions(round_.asked_from),
                      window.question.get_name(), round_.asked_from)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
