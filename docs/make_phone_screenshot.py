#!/usr/bin/python3
"""Renders the README's screenshot of the browser page on a phone held
sideways (844 x 390 CSS pixels at 3 device pixels each, as Chromium's device
emulation lays it out): the page from tools/web/build, a training game a few
taps in, scaled to half the phone's pixels. Run after building the game and
the page:
  docs/make_phone_screenshot.py [PAGE] [REPLAY_BINARY]
Red's moves are fixed; Zwockel answers them the same way in every run."""

import base64
import glob
import os
import shutil
import subprocess
import sys
import tempfile

# No bytecode cache beside the tests' sources.
sys.dont_write_bytecode = True

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

from page import Frames  # noqa: E402
from screens_test import Screens  # noqa: E402


def main():
    page_file = sys.argv[1] if len(sys.argv) > 1 else glob.glob(f"{ROOT}/dist/zwockel-*-web.html")[0]
    replay = sys.argv[2] if len(sys.argv) > 2 else f"{ROOT}/build/tests/zwockel_replay"
    work = tempfile.mkdtemp(prefix="zwockel-phone-shot.", dir=os.environ.get("TMPDIR"))
    browsers = Screens(work, "")
    try:
        frames = Frames(work, ROOT, replay)
        x, y = frames.button("training")
        field = frames.field
        clicks = frames.replay(f"{x},{y}", field(4, 4), field(3, 4), field(4, 3), field(4, 4),
                               field(5, 4), field(3, 3))
        page = browsers.open(os.path.abspath(page_file), 844, 390, 3, True)
        page.wait_frame(frames.start)
        page.tap_all(clicks)
        page.wait_fitted()
        page.wait_sharp()
        shot = f"{work}/phone.png"
        with open(shot, "wb") as out:
            out.write(base64.b64decode(page.cdp("Page.captureScreenshot", format="png")["data"]))
        subprocess.run(["convert", shot, "-resize", "50%", "-strip", "-define",
                        "png:compression-level=9", f"{ROOT}/docs/phone.png"], check=True)
    finally:
        browsers.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
