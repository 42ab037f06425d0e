"""Services run as processes in sessions of their own, so that each ends
with all its children, and none holds the output of the test that started
it: CTest waits for a test's output to close, and a fixture's service
outlives the test that started it."""

import os
import signal
import subprocess

from .wait import PATIENCE, Failure, until


def start(command, log, **options):
    """Starts the command in a session of its own, its output going to the
    file log."""
    with open(log, "ab") as out:
        return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                start_new_session=True, **options)


def running(pid, name):
    """Whether the process pid still runs the program name: a number from a
    run long gone may have been given to another program since."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)
    except OSError:
        return False
    return fields[0].split("(", 1)[1] == name[:15] and fields[1].split()[0] != "Z"


def end(pid, name, how=signal.SIGTERM, patience=PATIENCE):
    """Ends the session of the process pid, started by start() here or in
    another process, with the signal given, and waits until the process is
    gone; what is left at the deadline is killed."""
    if not running(pid, name):
        return
    try:
        os.killpg(pid, how)
    except ProcessLookupError:
        return
    try:
        until(f"{name} did not end", lambda: not running(pid, name), patience, 0.02)
    except Failure:
        os.killpg(pid, signal.SIGKILL)
        until(f"{name} did not end when killed", lambda: not running(pid, name), patience, 0.02)
