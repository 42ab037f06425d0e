"""A web server of a folder on 127.0.0.1, at a free port."""

import select
import subprocess
import sys
import time

from . import processes
from .wait import PATIENCE, Failure


class WebServer:
    """Python's own, serving the folder; .url is where, once it listens."""

    def __init__(self, folder):
        self.process = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory",
             folder, "0"], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        # "Serving HTTP on 127.0.0.1 port N (...)", once it listens: the free
        # port it took.
        deadline = time.monotonic() + PATIENCE
        line = ""
        while not line and time.monotonic() < deadline and self.process.poll() is None:
            if select.select([self.process.stdout], [], [], 0.1)[0]:
                line = self.process.stdout.readline()
        if " port " not in line:
            self.stop()
            raise Failure(f"the web server of {folder} did not start within {PATIENCE:.0f} s")
        self.url = f"http://127.0.0.1:{line.split(' port ')[1].split()[0]}/"

    def stop(self):
        processes.end(self.process.pid, "python3")
        self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()
