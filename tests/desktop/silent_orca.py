"""Starts Debian's Orca with every utterance written to a file, never voiced.

  /usr/bin/python3 silent_orca.py SPEECH_LOG [ORCA_ARGUMENT...]

Each thing Orca says becomes one line of SPEECH_LOG, in the order it says
them. A machine with no audio device cannot carry Orca's speech: the speech
dispatcher stops answering after a few utterances, and Orca then hangs in its
speech calls. So Orca is given, in place of the speech server it would pick
at start, one that only writes down what it is told to say. Braille is left off (-d braille),
as Orca's retries to reach a braille display slow its handling of events.
Orca 43 and 48 both start the server through orca.speech.init.
"""

import functools
import sys

# Orca's own main module first: it imports the rest in the order Orca 48's
# modules need, where taking orca.speech alone fails on an import cycle.
import orca.orca  # noqa: F401
import orca.speech


# Debian's Orca, whose start-up this runs in place of its own.
ORCA = "/usr/bin/orca"


class WrittenSpeech:
    """A speech server that writes what it is told to say, and does nothing else."""

    def __init__(self, path):
        # Line-buffered, so that a test reading the file sees each utterance at once.
        self.log = open(path, "a", encoding="utf-8", buffering=1)

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self.log.write(" ".join(str(text).split()) + "\n")

    # Everything else Orca asks of a speech server (voices, rate, stop, key
    # echo) has nothing to do here.
    def __getattr__(self, name):
        return lambda *args, **kwargs: None


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    server = WrittenSpeech(sys.argv[1])

    # In place of the speech dispatcher's server, which would start a daemon
    # of its own that outlives the session.
    def init():
        orca.speech._speechserver = server

    orca.speech.init = init
    sys.argv = ["orca", "-d", "braille", "-d", "braille-monitor", *sys.argv[2:]]
    # Orca's debug log, with --debug-file, written a line at a time, so that
    # it holds everything up to the moment a test stops Orca.
    launcher = {"__name__": "orca_launcher", "__file__": ORCA,
                "open": functools.partial(open, buffering=1)}
    with open(ORCA, encoding="utf-8") as source:
        exec(compile(source.read(), ORCA, "exec"), launcher)  # noqa: S102 - Debian's own Orca
    # Orca refuses to start while any other Orca of the same user runs, on
    # any display of the machine (it looks with pgrep): a person's own screen
    # reader, or another test's in its own session. This one serves only the
    # session bus it is started on.
    launcher["otherOrcas"] = lambda: []
    return launcher["main"]()


if __name__ == "__main__":
    sys.exit(main())
