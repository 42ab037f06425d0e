"""WebKitGTK's own MiniBrowser through WebKitWebDriver, on an X server of its
own at GDK_SCALE device pixels per CSS pixel; full screen and without a
window manager, its viewport is exactly the window's size."""

import os

from selenium import webdriver
from selenium.webdriver.remote.remote_connection import RemoteConnection

from .wait import PATIENCE
from .xserver import XServer

BINARY = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class WebKit:
    """The browser and its driver (.driver) on an X server (.display) large
    enough for any window of the tests at any ratio; whatever the browser
    keeps goes into the folder work."""

    def __init__(self, work, ratio=1):
        self.x_server = XServer(work, size="3200x3200x24")
        self.display = self.x_server.display
        # The driver passes the browser its own environment.
        os.environ.update(DISPLAY=self.display, GDK_SCALE=str(ratio), GDK_BACKEND="x11",
                          XDG_RUNTIME_DIR=work, HOME=work, TMPDIR=work)
        options = webdriver.WebKitGTKOptions()
        options.binary_location = BINARY
        options.add_argument("--automation")
        options.add_argument("--full-screen")
        # A browser that cannot start leaves the driver waiting for good:
        # it fails at this deadline, not at CTest's.
        RemoteConnection.set_timeout(5 * PATIENCE)
        try:
            self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                              options=options,
                                              service_log_path=work + "/webkitdriver.log")
        except BaseException:
            self.x_server.close()
            raise
        finally:
            RemoteConnection.reset_timeout()
        self.driver.set_script_timeout(PATIENCE / 2)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.x_server.close()
