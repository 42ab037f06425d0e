"""The one way the harness waits: for an event, up to a deadline that only a
hang should meet, never for a fixed time."""

import os
import sys
import time

# Seconds that each wait may take; a slow run (under Valgrind, say) raises
# it. On a busy machine Wine's start alone took 30 s.
PATIENCE = float(os.environ.get("PATIENCE") or 60)


class Failure(Exception):
    """A service that did not start or end, saying why."""


def fail(why):
    """Ends the program with one line saying what is wrong."""
    print("FAIL: " + why, file=sys.stderr)
    sys.exit(1)


def until(what, test, patience=PATIENCE, pause=0.05):
    """Returns test()'s first true value, asked again every pause seconds;
    raises Failure saying what did not happen once patience seconds passed."""
    deadline = time.monotonic() + patience
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"{what} within {patience:.0f} s")
        time.sleep(pause)
