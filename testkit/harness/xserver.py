"""An X server (Xvfb), with or without a window manager (openbox).

A server is used only once it answers a client (xdpyinfo): on a busy
machine, other servers coming and going, one told its number and then
ended. Such a one is replaced, a few times at most. It runs with -noreset,
since a client that looks for a window before the game connects would
otherwise reset the server as it leaves, refusing the game meanwhile."""

import os
import select
import subprocess
import time

from . import processes
from .wait import PATIENCE, Failure, until


def answers(display):
    return subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def told_display(server, read):
    """The display ":N" that Xvfb tells on the pipe, or None when it ends or
    tells none within the patience."""
    told = b""
    deadline = time.monotonic() + PATIENCE
    while not told.endswith(b"\n") and time.monotonic() < deadline and server.poll() is None:
        if select.select([read], [], [], 0.1)[0]:
            got = os.read(read, 100)
            if not got:
                break
            told += got
    return ":" + told.decode().strip() if told.endswith(b"\n") else None


def start_xvfb(folder, size):
    """Starts Xvfb and returns its process and display once it answers."""
    log = f"{folder}/xvfb.log"
    for _ in range(3):
        read, write = os.pipe()
        server = processes.start(["Xvfb", "-displayfd", str(write), "-screen", "0", size,
                                  "-nolisten", "tcp", "-noreset"], log, pass_fds=[write])
        os.close(write)
        try:
            display = told_display(server, read)
            if display and until("Xvfb did not answer",
                                 lambda: server.poll() is not None or answers(display)) \
                    and server.poll() is None:
                return server, display
        except Failure:
            pass
        except BaseException:
            processes.end(server.pid, "Xvfb")
            server.wait()
            raise
        finally:
            os.close(read)
        processes.end(server.pid, "Xvfb")
        server.wait()
    with open(log) as said:
        raise Failure("Xvfb did not start: " + said.read().strip())


def start_openbox(folder, display):
    """Starts openbox on the display, its settings and caches in the folder
    rather than in the user's home, once it manages the screen."""
    environment = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=f"{folder}/config",
                       XDG_CACHE_HOME=f"{folder}/cache", XDG_DATA_HOME=f"{folder}/data")
    manager = processes.start(["openbox", "--sm-disable"], f"{folder}/openbox.log",
                              env=environment)

    def managed():
        if manager.poll() is not None:
            with open(f"{folder}/openbox.log") as said:
                raise Failure("openbox ended at its start: " + said.read().strip())
        check = subprocess.run(["xprop", "-display", display, "-root", "_NET_SUPPORTING_WM_CHECK"],
                               capture_output=True, text=True)
        return "window id" in check.stdout

    until("openbox did not start", managed)
    return manager


class XServer:
    """Xvfb of the size given (WIDTHxHEIGHTxDEPTH), with openbox on it when
    asked, writing its logs into the folder; .display is its name (":N"),
    .processes those to end, the server first."""

    def __init__(self, folder, window_manager=False, size="1024x768x24"):
        server, self.display = start_xvfb(folder, size)
        self.processes = [("Xvfb", server)]
        if window_manager:
            try:
                self.processes.append(("openbox", start_openbox(folder, self.display)))
            except BaseException:
                self.close()
                raise

    def close(self):
        """Ends the window manager, then its server."""
        for name, process in reversed(self.processes):
            processes.end(process.pid, name)
            process.wait()
        self.processes = []
