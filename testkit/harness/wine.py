"""A Wine prefix with its wineserver, kept running (persistent) so that each
program started in it starts warm. The prefix is made once and kept; Wine's
desktop process, started with the first program, stays on the X server of
DISPLAY."""

import glob
import os
import shutil
import subprocess

from .wait import PATIENCE, Failure


def environment(prefix, **extra):
    return dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", **extra)


def run(command, prefix, what, patience=PATIENCE, **extra):
    """Runs a Wine command in the prefix, with the variables given added;
    returns its status."""
    try:
        return subprocess.run(command, env=environment(prefix, **extra), stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=patience).returncode
    except subprocess.TimeoutExpired:
        raise Failure(f"{what} within {patience:.0f} s")


def start(prefix):
    """Makes the prefix unless it is there, and starts its wineserver and
    Wine's own processes."""
    # A server left by an earlier run of the same prefix goes first.
    stop(prefix, leave_folder=True)
    if not os.path.isfile(f"{prefix}/system.reg"):
        shutil.rmtree(prefix, ignore_errors=True)
        os.makedirs(prefix)
        # No offer to install Mono or Gecko, which the game does not use.
        run(["wineboot", "--init"], prefix, "wineboot did not make the prefix", 10 * PATIENCE,
            WINEDLLOVERRIDES="mscoree,mshtml=")
        run(["wineserver", "-w"], prefix, "the wineserver did not end after wineboot")
        if not os.path.isfile(f"{prefix}/system.reg"):
            raise Failure(f"wineboot could not make a Wine prefix in {prefix}")
    # Persistent; it leaves for the background at once.
    run(["wineserver", "-p"], prefix, "the wineserver did not start")
    # Wine's desktop process and its services, started once for all programs.
    if run(["wine", "cmd", "/c", "exit"], prefix, "Wine ran no program", 5 * PATIENCE) != 0:
        raise Failure("Wine cannot run a program")


def stop(prefix, leave_folder=False):
    """Ends the prefix's wineserver and every Wine process of it."""
    run(["wineserver", "-k"], prefix, "wineserver -k did not return")
    run(["wineserver", "-w"], prefix, "the wineserver did not end")
    # A killed wineserver leaves its folder under TMPDIR, named after the
    # prefix's device and inode: ours go, and no other run's.
    if not leave_folder and os.path.isdir(prefix):
        info = os.stat(prefix)
        server = f"server-{info.st_dev:x}-{info.st_ino:x}"
        for folder in glob.glob(f"{os.environ.get('TMPDIR', '/tmp')}/wine-*/{server}"):
            shutil.rmtree(os.path.dirname(folder), ignore_errors=True)
