#!/usr/bin/python3
"""Renders the README's screenshot of the browser page at work: the page from
tools/web/build in headless Chromium, a training game a few moves in. Run
after building the game and the page:
  docs/make_web_screenshot.py [PAGE] [REPLAY_BINARY]
Red's moves are fixed; Zwockel answers them the same way in every run."""

import glob
import os
import shutil
import sys
import tempfile

# No bytecode cache beside the tests' sources.
sys.dont_write_bytecode = True

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

from page import Chromium, Frames  # noqa: E402


def main():
    page_file = sys.argv[1] if len(sys.argv) > 1 else glob.glob(f"{ROOT}/dist/zwockel-*-web.html")[0]
    replay = sys.argv[2] if len(sys.argv) > 2 else f"{ROOT}/build/tests/zwockel_replay"
    work = tempfile.mkdtemp(prefix="zwockel-web-shot.", dir=os.environ.get("TMPDIR"))
    page = None
    try:
        frames = Frames(work, ROOT, replay)
        x, y = frames.button("training")
        field = frames.field
        clicks = frames.replay(f"{x},{y}", field(4, 4), field(3, 4), field(4, 3), field(4, 4),
                               field(5, 4), field(3, 3))
        page = Chromium(os.path.abspath(page_file), work, 960, 680)
        page.wait_frame(frames.start)
        page.play(clicks)
        page.screenshot(f"{ROOT}/docs/web.png")
    finally:
        if page is not None:
            page.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
