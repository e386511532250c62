"""Reads the sizes of the window's controls from outside, or compares two readings.

  control_sizes.py read FILE           writes the sizes, once they stand still, as JSON;
                                       fails if the answer field cuts off a line of its text
  control_sizes.py compare REF OTHER   fails if a control in OTHER is smaller than in REF
"""

import json
import sys
import time

from numerant_window import Atspi, Window, extents, program_pid, wait_for

STILL_SECONDS = 0.5


def answer_line_cut_off(window):
    """Where the answer field cuts off a line of its text, or None if it holds it whole."""
    field = extents(window.answer)
    # GTK places a line even in an empty field, where typed digits will go.
    # The text scrolls sideways, so only the field's height can cut them off.
    rect = window.answer.get_character_extents(0, Atspi.CoordType.WINDOW)
    if rect.y < field[1] or rect.y + rect.height > field[1] + field[3]:
        return (f"a line of the answer field's text, {rect.height} px high at y {rect.y}, "
                f"is cut off by the field {field[3]} px high at y {field[1]}")
    return None


def read(path):
    window = Window(program_pid())
    last = {"sizes": None, "since": 0.0}

    # The window is laid out again as it is mapped and decorated: take the
    # sizes once they have not changed for a while.
    def settled():
        sizes = window.sizes()
        now = time.monotonic()
        if sizes != last["sizes"]:
            last.update(sizes=sizes, since=now)
        return now - last["since"] >= STILL_SECONDS and sizes

    sizes = wait_for("the window's layout to settle", settled)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(sizes, out, indent=1, sort_keys=True)
    cut_off = answer_line_cut_off(window)
    if cut_off:
        print(f"FAIL: {cut_off}")
        return 1
    return 0


def compare(reference_path, other_path):
    with open(reference_path, encoding="utf-8") as file:
        reference = json.load(file)
    with open(other_path, encoding="utf-8") as file:
        other = json.load(file)
    failures = []
    for control, (width, height) in sorted(reference.items()):
        if control not in other:
            failures.append(f"{control}: missing")
            continue
        other_width, other_height = other[control]
        print(f"{control:16} {width:4} x {height:<4} -> {other_width:4} x {other_height}")
        if other_width < width or other_height < height:
            failures.append(f"{control}: {other_width} x {other_height}, "
                            f"smaller than {width} x {height}")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "read":
        return read(argv[2])
    if len(argv) == 4 and argv[1] == "compare":
        return compare(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
