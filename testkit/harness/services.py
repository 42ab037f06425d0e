#!/usr/bin/python3 -B
"""Starts the services that a command or a test fixture needs, and ends them.

Usage: services.py run [SERVICE...] -- COMMAND [ARGUMENT...]
  starts the services in a folder of its own under TMPDIR, runs the command
  with the variables below set, ends the services however the command ends
  and removes the folder; the exit status is the command's
       services.py start FOLDER [--owner PID] [SERVICE...]
  starts them to outlive this call, as a CTest fixture's, and keeps in
  FOLDER (made afresh) what stop needs and the file env, the variables below
  as lines of "export NAME=VALUE" for a shell to source. Given an owner, a
  process of its own ends them once the process PID has ended without
  stop, as a test killed at CTest's deadline does
       services.py stop FOLDER [--signal NAME]
  ends what start began with the signal NAME (TERM unless told), and
  removes FOLDER
SERVICE:
  --x             an X server (Xvfb, 1024 x 768); sets DISPLAY and
                  ZWOCKEL_X_PID, the server's process
  --wm            an X server with a window manager (openbox) on it
  --wine [PREFIX] the Wine prefix PREFIX (for run, one of its own unless
                  given), made unless there, and its wineserver, on the X
                  server; sets WINEPREFIX and WINEDEBUG
  --firefox       headless Firefox listening for WebDriver BiDi; sets
                  ZWOCKEL_FIREFOX, its URL
  --browse PAGE   headless Chromium showing the file PAGE, as a load
Each service is waited for up to a deadline (PATIENCE seconds, 60 unless
told) and fails saying why.
"""

import argparse
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness import processes, wine  # noqa: E402
from harness.wait import Failure, fail  # noqa: E402
from harness.xserver import XServer  # noqa: E402


def options(words):
    parser = argparse.ArgumentParser(prog="services.py", add_help=False)
    parser.add_argument("--x", action="store_true")
    parser.add_argument("--wm", action="store_true")
    parser.add_argument("--wine", nargs="?", const="")
    parser.add_argument("--firefox", action="store_true")
    parser.add_argument("--browse")
    parser.add_argument("--owner", type=int)
    chosen, rest = parser.parse_known_args(words)
    if rest:
        fail(f"services.py: unknown words {rest}; see its usage")
    return chosen


def start(folder, chosen):
    """Starts the services into the folder; returns the variables they set
    and the processes to end, as (NAME, PID), in their order of start. What
    started before a failure is ended."""
    variables, started = {}, []
    try:
        if chosen.x or chosen.wm:
            x_server = XServer(folder, window_manager=chosen.wm)
            started += [(name, process.pid) for name, process in x_server.processes]
            variables.update(DISPLAY=x_server.display,
                             ZWOCKEL_X_PID=str(x_server.processes[0][1].pid))
        if chosen.wine is not None:
            prefix = os.path.abspath(chosen.wine or f"{folder}/prefix")
            os.environ.update(variables)
            wine.start(prefix)
            started.append(("wine", prefix))
            variables.update(WINEPREFIX=prefix, WINEDEBUG="-all")
        if chosen.firefox:
            from harness import firefox
            browser, url = firefox.start(folder)
            started.append(("firefox-esr", browser.pid))
            variables.update(ZWOCKEL_FIREFOX=url)
        if chosen.browse:
            from harness import chromium
            started.append(("chromium",
                            chromium.showing(folder, os.path.abspath(chosen.browse)).pid))
    except BaseException:
        end(started)
        raise
    return variables, started


def end(started, how=signal.SIGTERM):
    """Ends the services, the last started first."""
    for name, what in reversed(started):
        if name == "wine":
            wine.stop(what)
        else:
            processes.end(int(what), name, how)


def reap():
    """Collects this process's ended children."""
    try:
        while os.waitpid(-1, os.WNOHANG)[0]:
            pass
    except ChildProcessError:
        pass


def run(words):
    split = words.index("--") if "--" in words else fail("services.py run: no -- COMMAND")
    chosen, command = options(words[:split]), words[split + 1:]
    folder = tempfile.mkdtemp(prefix="zwockel-services.", dir=os.environ.get("TMPDIR"))
    started = []
    # Ended from outside, it still ends what it started.
    for each in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(each, lambda number, _: sys.exit(128 + number))
    try:
        variables, started = start(folder, chosen)
        status = subprocess.run(command, env=dict(os.environ, **variables)).returncode
    except Failure as why:
        fail(str(why))
    finally:
        end(started)
        reap()
        shutil.rmtree(folder, ignore_errors=True)
    sys.exit(status if status >= 0 else 128 - status)


def keep(folder, started, owner):
    """Starts a process that ends the services and removes the folder once
    the owner has ended; returns it as a service to end, as (NAME, PID)."""
    with open("/proc/self/comm") as comm:
        name = comm.read().strip()
    with open(f"/proc/{owner}/comm") as comm:
        owner_name = comm.read().strip()
    keeper = os.fork()
    if keeper:
        return name, keeper
    # Of its own, holding no output of the owner's: CTest waits for a
    # test's output to close.
    os.setsid()
    null = os.open(os.devnull, os.O_RDWR)
    for each in (0, 1, 2):
        os.dup2(null, each)
    os.closerange(3, 1 << 16)
    while processes.running(owner, owner_name):
        time.sleep(0.5)
    end(started)
    shutil.rmtree(folder, ignore_errors=True)
    os._exit(0)


def stop(folder, how=signal.SIGTERM):
    try:
        with open(f"{folder}/services") as file:
            started = [line.split(" ", 1) for line in file.read().splitlines()]
    except FileNotFoundError:
        started = []
    end(started, how)
    shutil.rmtree(folder, ignore_errors=True)


def main():
    if len(sys.argv) < 2:
        fail("usage: services.py run|start|stop ...; see its comment")
    command, words = sys.argv[1], sys.argv[2:]
    try:
        if command == "run":
            run(words)
        elif command == "start" and words:
            stop(words[0])
            os.makedirs(words[0])
            chosen = options(words[1:])
            variables, started = start(words[0], chosen)
            if chosen.owner:
                started.append(keep(words[0], started, chosen.owner))
            with open(f"{words[0]}/services", "w") as file:
                file.writelines(f"{name} {what}\n" for name, what in started)
            with open(f"{words[0]}/env", "w") as file:
                file.writelines(f"export {name}={shlex.quote(value)}\n"
                                for name, value in variables.items())
        elif command == "stop" and words:
            how = words[2] if words[1:2] == ["--signal"] else "TERM"
            stop(words[0], signal.Signals["SIG" + how])
        else:
            fail(f"services.py: unknown command {command}; see its usage")
    except Failure as why:
        fail(str(why))


if __name__ == "__main__":
    main()
