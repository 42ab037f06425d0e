#!/usr/bin/python3
"""Renders the screenshots of the browser page at work, docs/web.png on a
desktop and docs/phone.png on a phone held sideways: the page from
tools/web/build in headless Chromium, a training game a few moves in. Run
after building the game and the page:
  docs/make_web_screenshots.py [PAGE] [REPLAY_BINARY]
Red's moves are fixed; Zwockel answers them the same way in every run."""

import os
import sys

# No bytecode cache beside the tests' sources.
sys.dont_write_bytecode = True

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "web"))

from page import ROOT, Chromium, screenshot_game  # noqa: E402


def main():
    with screenshot_game("zwockel-web-shot.") as (page_file, work, start, clicks):
        page = Chromium(page_file, work, 960, 680)
        try:
            page.wait_frame(start)
            page.play(clicks)
            page.screenshot(f"{ROOT}/docs/web.png")
        finally:
            page.close()


if __name__ == "__main__":
    main()
