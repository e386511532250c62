"""Checks the window under an X11 window manager, as a user sees it there.

  window_manager.py BARE_SIZES            the frame, its title bar and the controls
  window_manager.py BARE_SIZES keyboard   ... then the default rows in view and whole rounds
                                          by keyboard

BARE_SIZES is what control_sizes.py read wrote for the same program and font on
a bare X server, where the window's client area is its whole outer size.
"""

import json
import sys
import time

from numerant_window import Atspi, Window, inside, program_pid, wait_for
from control_sizes import answer_line_cut_off
from keyboard_round import KeyboardRound, check_defaults

DESIGN_SIZE = (510, 340)
STILL_SECONDS = 0.5


def screen_extents(accessible):
    rect = accessible.get_extents(Atspi.CoordType.SCREEN)
    return rect.x, rect.y, rect.width, rect.height


def overlap(first, second):
    x, y, width, height = first
    sx, sy, swidth, sheight = second
    return x < sx + swidth and sx < x + width and y < sy + sheight and sy < y + height


def settled_frame(window):
    """The frame's and the client area's extents once the manager has stopped moving them."""
    last = {"seen": None, "since": 0.0}

    def still():
        seen = screen_extents(window.frame), screen_extents(window.client)
        now = time.monotonic()
        if seen != last["seen"]:
            last.update(seen=seen, since=now)
        return now - last["since"] >= STILL_SECONDS and seen

    return wait_for("the window to stand still", still)


def check_frame(window, bare_sizes):
    failures = []
    # On a bare server the client area is the whole window: its size there is
    # the outer size the program chose, 510 wide or what the labels need.
    width, height = bare_sizes["client area"]
    if width < DESIGN_SIZE[0] or height != DESIGN_SIZE[1]:
        failures.append(f"on a bare X server the window is {width} x {height}, "
                        f"not {DESIGN_SIZE[1]} high and at least {DESIGN_SIZE[0]} wide")
    frame, client = settled_frame(window)
    print(f"frame {frame[2]} x {frame[3]}, client area {client[2]} x {client[3]}, "
          f"title bar {client[1] - frame[1]} px")
    if frame[2:] != (width, height):
        failures.append(f"the frame's outer size is {frame[2]} x {frame[3]}, "
                        f"not {width} x {height}")
    # The title bar comes out of the frame's height, above the client area.
    if not (inside(client, frame) and client[1] > frame[1]):
        failures.append(f"the client area {client} is not below a title bar "
                        f"inside the frame {frame}")

    controls = {"check list": window.list_pane, "answer field": window.answer,
                "question": window.question, "verdict": window.verdict}
    controls.update({f"button {name}": button for name, button in window.buttons.items()})
    places = {name: screen_extents(control) for name, control in controls.items()}
    for name, place in places.items():
        if not inside(place, client):
            failures.append(f"the {name} at {place} is cut off by the client area {client}")
    names = sorted(places)
    for index, name in enumerate(names):
        for other in names[index + 1:]:
            if overlap(places[name], places[other]):
                failures.append(f"the {name} {places[name]} and "
                                f"the {other} {places[other]} overlap")
    # The field's height comes from its font, not from when the manager lets
    # the window be laid out; a field shorter than its text cuts digits off.
    field_height, bare_height = places["answer field"][3], bare_sizes["answer field"][1]
    if field_height != bare_height:
        failures.append(f"the answer field is {field_height} px high, "
                        f"{bare_height} on a bare X server")
    cut_off = answer_line_cut_off(window)
    if cut_off:
        failures.append(cut_off)
    # The question is the one text of the quiz at open; its label must hold it whole.
    question = window.question
    rect = Atspi.Text.get_range_extents(question, 0, Atspi.Text.get_character_count(question),
                                        Atspi.CoordType.SCREEN)
    shown = rect.x, rect.y, rect.width, rect.height
    if not inside(shown, places["question"]):
        failures.append(f"the question's text {shown} runs out of its label {places['question']}")
    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print(f"ok: the frame is {width} x {height} with its title bar, no control is cut off, "
              f"and the answer field is {field_height} px high as on a bare X server")
    return not failures


def main(argv):
    if len(argv) not in (2, 3) or argv[2:] not in ([], ["keyboard"]):
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as file:
        bare_sizes = json.load(file)
    window = Window(program_pid())
    ok = check_frame(window, bare_sizes)
    if argv[2:] == ["keyboard"]:
        # The title bar takes its height from the check list.
        check_defaults(window)
        KeyboardRound(window).run()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
