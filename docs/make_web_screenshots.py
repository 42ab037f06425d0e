#!/usr/bin/python3
"""Renders the screenshots of the browser page at work: web.png on a desktop
(960 x 680 CSS pixels) and phone.png on a phone held sideways (844 x 390 CSS
pixels at 3 device pixels each, as Chromium's device emulation lays it out,
scaled to half the phone's pixels). Both show the page from tools/web/build
in headless Chromium, a training game a few moves in. Run after building the
game and the page:
  docs/make_web_screenshots.py [PAGE [REPLAY_BINARY [FOLDER]]]
FOLDER defaults to docs/; the test web_screenshots draws into a folder of its
own and compares. Red's moves are fixed; Zwockel answers them the same way
in every run."""

import base64
import glob
import os
import subprocess
import sys

# No bytecode cache beside the tests' sources.
sys.dont_write_bytecode = True

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

from page import Chromium, Frames, fail, work_folder  # noqa: E402
from screens_test import Screens  # noqa: E402


def main():
    pages = glob.glob(f"{ROOT}/dist/zwockel-*-web.html")
    if len(sys.argv) < 2 and not pages:
        fail(f"there is no page in {ROOT}/dist: tools/web/build makes it")
    page_file = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else pages[0])
    replay = sys.argv[2] if len(sys.argv) > 2 else f"{ROOT}/build/tests/zwockel_replay"
    out = os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else f"{ROOT}/docs")
    with work_folder("zwockel-web-shots.") as work:
        frames = Frames(work, ROOT, replay)
        x, y = frames.button("training")
        field = frames.field
        clicks = frames.replay(f"{x},{y}", field(4, 4), field(3, 4), field(4, 3), field(4, 4),
                               field(5, 4), field(3, 3))

        desktop = Chromium(page_file, work, 960, 680)
        desktop.frame_diff = os.path.join(os.path.dirname(replay), "frame_diff")
        try:
            desktop.wait_frame(frames.start)
            desktop.play(clicks)
            desktop.screenshot(f"{out}/web.png")
        finally:
            desktop.close()

        phones = Screens(work, "")
        try:
            phone = phones.open(page_file, 844, 390, 3, True)
            phone.wait_frame(frames.start)
            phone.tap_all(clicks)
            phone.wait_fitted()
            phone.wait_sharp()
            shot = f"{work}/phone.png"
            with open(shot, "wb") as png:
                png.write(base64.b64decode(phone.cdp("Page.captureScreenshot",
                                                     format="png")["data"]))
        finally:
            phones.close()
        subprocess.run(["convert", shot, "-resize", "50%", "-strip", "-define",
                        "png:compression-level=9", f"{out}/phone.png"], check=True)
    print(f"wrote web.png and phone.png into {out}")


if __name__ == "__main__":
    main()
