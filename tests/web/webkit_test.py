#!/usr/bin/python3
"""The browser page in WebKit, the engine of every browser on an iPhone or
iPad: WebKitGTK's MiniBrowser through WebKitWebDriver, each test on an X
server of its own. The page is opened from file:// (and, for the app, served
from http://127.0.0.1). The driver's "touch" arrives as a mouse (WebKitGTK on
X11 has no touch events), and a pen's tap brings no release.

Usage: webkit_test.py PAGE PROJECT_ROOT REPLAY_BINARY CASE
CASE: training_game, duel_game, pen_tap, lost_release, screens,
resize_and_zoom, app_folder, hidden, broken_file
(app_folder serves tools/web/build's folder beside PAGE)
"""

import shutil
import sys
import time

# No bytecode cache beside the sources: a test writes only in its own folder.
sys.dont_write_bytecode = True

from selenium.webdriver.common.actions import interaction  # noqa: E402

import chromium_test  # noqa: E402
import edges_test  # noqa: E402
import screens_test  # noqa: E402
from page import KEEP_FRAMES, WebKit, fail, run_case  # noqa: E402
# On the path that page sets.
from harness import webserver  # noqa: E402
from screens_test import wait_for  # noqa: E402

training_game = chromium_test.training_game
duel_game = chromium_test.duel_game


def lost_release(page, frames):
    """As in Chromium; the next press is a tap that the page's own events
    make up, since this browser brings a touch as a mouse, whose move before
    the press would let go."""
    chromium_test.lost_release(
        page, frames, lambda x, y: page.run(chromium_test.UNMOVED_TAP, *page.viewport(x, y)))


def pen_tap(page, frames):
    """A pen's tap, which this browser brings without its release (and after
    which it brings the pen nothing more), then clicks of the mouse: the tap
    is taken, and so is each click, the first letting go of the pen's press,
    frame for frame as the native game plays the same clicks."""
    x, y = frames.button("duel")
    field = frames.field
    clicks = frames.replay(f"{x},{y}", field(0, 4), field(8, 4), field(4, 0))
    page.wait_frame(frames.start)
    page.play(clicks[:1])
    pen = clicks[1]
    before = page.shown()
    page.tap(pen.x, pen.y, interaction.POINTER_PEN)
    wait_for(f"the pen's tap at ({pen.x}, {pen.y}) changed nothing",
             lambda: page.shown() != before)
    page.play(clicks[2:])


# The screens of Chromium's table, each with as many device pixels: at its
# own pixel ratio where that is 1, 2 or 3 (GDK_SCALE takes whole numbers),
# else at 1 in a window of its size in device pixels.
def webkit_screens():
    for width, height, ratio, _ in screens_test.SCREENS:
        if ratio in (1, 2, 3):
            yield width, height, ratio
        else:
            yield round(width * ratio), round(height * ratio), 1


def screens(page, frames):
    """On every screen, the game is wholly visible, centred, fills it and is
    sharp."""
    for ratio in (1, 2, 3):
        browser = page if ratio == 1 else open_page(page.original, page.work, "screens", ratio)
        try:
            browser.wait_frame(frames.start)
            for width, height, _ in (s for s in webkit_screens() if s[2] == ratio):
                browser.driver.set_window_rect(width=width, height=height)
                name = f"{width}x{height} at {ratio}"
                wait_window(browser, width, height)
                field = screens_test.wait_fitted(browser, name)
                sharp = screens_test.wait_sharp(browser, name)
                print(f"{name}: fitted and sharp, a field {field:.1f} CSS pixels wide, {sharp}")
        finally:
            if browser is not page:
                browser.close()


def wait_window(page, width, height):
    wait_for(f"the viewport does not become {width} x {height}",
             lambda: page.run("return [innerWidth, innerHeight]") == [width, height])


def refitted(page, width, height, zoom):
    """Waits for the game to fill a window of width x height CSS pixels at
    the pixel ratio and the browser's zoom, fitted and sharp."""
    device = (width * page.ratio, height * page.ratio)
    name = f"{width}x{height} at {page.ratio}, zoomed to {zoom:.0%}"
    wait_for(f"{name}: the game is not drawn again to fill {device[0]} x {device[1]} "
             "device pixels", lambda: screens_test.filled(page.run(screens_test.SHOWN), *device))
    screens_test.wait_fitted(page, name)
    print(f"{name}: {screens_test.wait_sharp(page, name, zoom)}")


def resize_and_zoom(page, frames):
    """The window resized mid-game, then the browser's zoom in three steps
    and back: each time the game fills the new device pixels, sharp, and
    takes clicks, after the resize on the outermost pixels of fields. (Under
    the zoom the browser gives a click's position in whole CSS pixels, more
    than a game pixel each.)"""
    x, y = frames.button("training")
    left, top, cell, count = frames.board()
    field = frames.field
    clicks = frames.replay(f"{x},{y}", f"{left},{top}",
                           f"{left + cell * count - 1},{top + cell * count - 1}",
                           field(4, 4), field(6, 1), field(2, 6))
    page.wait_frame(frames.start)
    page.play(clicks[:1])
    page.driver.set_window_rect(width=900, height=700)
    wait_window(page, 900, 700)
    refitted(page, 900, 700, 1)
    page.play(clicks[1:2])
    # Ctrl and + zoom by 120 % a step; Ctrl and 0 go back to 100 %.
    for steps, click in zip((1, 2, 3), clicks[2:]):
        page.xdotool("key", "ctrl+plus")
        page.zoom = 1.2 ** steps
        wait_for(f"the browser does not zoom to {page.zoom:.0%}",
                 lambda: abs(page.run("return outerWidth / visualViewport.width") - page.zoom)
                 < 0.01)
        refitted(page, 900, 700, page.zoom)
        page.play([click])
    page.xdotool("key", "ctrl+0")
    page.zoom = 1
    refitted(page, 900, 700, 1)


def app_folder(page, frames):
    """The app folder beside the page served from http://127.0.0.1 starts,
    and once its service worker keeps it, starts again offline, frame for
    frame."""
    site = f"{page.work}/site"
    shutil.copytree(sys.argv[1][:-len(".html")], site)
    with webserver.WebServer(site) as server:
        page.driver.get(server.url)
        screens_test.wait_kept(page, frames)
        screens_test.start_offline(page, frames, server)


def hidden(page, frames):
    """The browser's window minimised hides the page (as there is no window
    manager, the window is taken off the screen), which wakes for nothing
    while hidden, and goes on where it stopped when shown again. The
    driver's every script asks for a timer: only the timers that ran
    count."""
    x, y = frames.button("training")
    clicks = frames.replay(f"{x},{y}", frames.field(4, 4), frames.field(0, 0))
    page.wait_frame(frames.start)
    page.play(clicks[:2])
    page.xdotool("search", "--class", "MiniBrowser", "windowunmap", "%@")
    wait_for("the minimised page is not hidden", lambda: page.run("return document.hidden"))
    wait_for("the frame loop's last sleep never ended",
             lambda: page.run("return zwockelHidden.ran") > 0)
    page.run("zwockelHidden = { asked: 0, ran: 0 }")
    time.sleep(edges_test.HIDDEN_SECONDS)
    ran = page.run("return zwockelHidden.ran")
    page.xdotool("search", "--class", "MiniBrowser", "windowmap", "%@")
    wait_for("the page does not show again", lambda: not page.run("return document.hidden"))
    if ran:
        fail(f"in {edges_test.HIDDEN_SECONDS} s hidden the page ran {ran} timers")
    page.play(clicks[2:])
    page.hold_escape()
    page.wait_end("Das Spiel ist zu Ende.")


def broken_file(page, frames):
    page.page = page.original
    edges_test.cut_page(page, frames)


# What runs in the page before its own scripts, for the cases that need it.
FIRST = {"hidden": edges_test.COUNT_WAKE_UPS}


def open_page(alone, work, case, ratio=1):
    page = WebKit(alone, work, ratio=ratio,
                  first=None if case == "broken_file" else
                  KEEP_FRAMES + FIRST.get(case, ""))
    page.original = alone
    return page


if __name__ == "__main__":
    run_case(globals(), open_page)
