#!/usr/bin/python3
"""The browser page (tools/web/build's file, built first when missing) in
headless Chromium: its size; the time from navigation to its first frame
beside a bare page's (a canvas painted once, shown as the page shows its
frames), taken in turn in one browser, from a file in a window that shows
the game at 1 : 1 and in one where the page scales it, and as the app
folder served over HTTP from the service worker's cache; the CPU of the
page waiting for a click against a page that only runs a 50 ms timer; and
the CPU and wake-ups of the page hidden behind another tab against a blank
page's hidden the same way. Pages compared run side by side in one run,
each in a browser of its own, measured as the CPU time of the whole browser.

Usage: bench/web.py [SECONDS [PAGE]]
SECONDS is each CPU measure's length, 30 unless given; PAGE another build of
the page to measure (its app folder beside it, named as the page without
.html).
"""

import glob
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "testkit"))

from harness import chromium  # noqa: E402
from harness.wait import Failure, until  # noqa: E402
from harness.webserver import WebServer  # noqa: E402

SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 30
TICKS = os.sysconf("SC_CLK_TCK")
# First frames are taken this many times each, the bare page's and the
# game's in turn.
TURNS = 7
# Windows of 1024 x 768, whose 625 CSS pixels' height shows the game at
# 1 : 1, and of 1280 x 1024, where the page scales it by its own means.
WINDOWS = [(1024, 768), (1280, 1024)]

# A canvas painted once with a frame's worth of pixels and shown on a
# second canvas, as the page shows the game's frames: the least a page can
# do to show one.
BARE = """<!doctype html><title>bare</title>
<canvas id="canvas" width="800" height="600" style="display: none"></canvas>
<canvas id="shown" width="800" height="600"></canvas>
<script>
const canvas = document.getElementById('canvas');
const image = canvas.getContext('2d').createImageData(800, 600);
image.data.fill(200);
canvas.getContext('2d').putImageData(image, 0, 0);
document.getElementById('shown').getContext('2d').drawImage(canvas, 0, 0);
</script>"""

# Counts the frames the game presents, and notes when the first one was
# shown on the screen's own canvas (#shown, scaled to its pixels), in ms
# from the start of navigation.
COUNT_FRAMES = """
window.presented = 0;
const put = CanvasRenderingContext2D.prototype.putImageData;
const draw = CanvasRenderingContext2D.prototype.drawImage;
function noted(context) {
    if (context.canvas.id === 'canvas') ++window.presented;
    if (context.canvas.id === 'shown' && window.firstFrame === undefined && window.presented)
        window.firstFrame = performance.now();
}
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    noted(this);
};
CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    draw.apply(this, args);
    noted(this);
};
// Wake-ups while hidden: timer and animation frame callbacks run.
window.hiddenWakeUps = 0;
for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
    const original = window[name];
    window[name] = function (what, ...args) {
        const counted = typeof what !== 'function' ? what : function (...whatArgs) {
            if (document.hidden) ++window.hiddenWakeUps;
            return what.apply(this, whatArgs);
        };
        return original.call(window, counted, ...args);
    };
}"""


def browser(work, name, window=WINDOWS[0]):
    driver = chromium.driven(work, [f"--window-size={window[0]},{window[1]}"], name)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_FRAMES})
    return driver


def cpu_seconds(driver):
    """The CPU time so far of the browser that chromedriver started, every
    process of it."""
    children = {}
    for stat in glob.glob("/proc/[0-9]*/stat"):
        try:
            fields = open(stat).read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append((int(stat.split("/")[2]), fields))
    total, todo = 0, [driver.service.process.pid]
    while todo:
        for pid, fields in children.get(todo.pop(), []):
            total += int(fields[11]) + int(fields[12])
            todo.append(pid)
    return total / TICKS


def waited(what, test):
    """test()'s first true value, waited for; the bench ends saying what did
    not happen if it never comes."""
    try:
        return until(what, test, pause=0.02)
    except Failure as why:
        sys.exit(f"bench/web.py: {why}")


def first_frame_ms(driver, url):
    driver.get(url)
    return waited("the page shows no frame", lambda: driver.execute_script(
        "return window.firstFrame"))


def side_by_side(drivers):
    """The CPU of each browser over SECONDS, in percent of a core."""
    before = [cpu_seconds(driver) for driver in drivers]
    time.sleep(SECONDS)
    after = [cpu_seconds(driver) for driver in drivers]
    return [(a - b) / SECONDS * 100 for a, b in zip(after, before)]


def beside(work, drivers, name, html):
    """A browser of its own, among the drivers, showing the page html from a
    file: what the game is measured beside."""
    path = f"{work}/{name}.html"
    with open(path, "w") as out:
        out.write(html)
    driver = browser(work, name)
    drivers.append(driver)
    driver.get("file://" + path)
    return driver


def measured(game, other, counter):
    """The CPU of the game's browser and the other's side by side, after 3 s
    that take them past their start-up's work and the sleep of the last
    frame shown; and how much the game page's counter, a variable of its
    window, grew meanwhile."""
    time.sleep(3)
    before = game.execute_script(f"return window.{counter}")
    game_pct, other_pct = side_by_side([game, other])
    return game_pct, other_pct, game.execute_script(f"return window.{counter}") - before


def hide(driver):
    """Puts another tab in front of the page, which hides it."""
    driver.execute_cdp_cmd("Target.createTarget", {"url": "about:blank"})
    waited("the page does not become hidden behind another tab",
           lambda: driver.execute_script("return document.hidden"))


def in_turn(driver, bare, game):
    """The first frames of the bare page and the game, TURNS each, taken in
    turn; and the game's scale, in CSS pixels to each of its own."""
    pairs = [(first_frame_ms(driver, bare), first_frame_ms(driver, game)) for _ in range(TURNS)]
    scale = driver.execute_script("return document.getElementById('shown')"
                                  ".getBoundingClientRect().width / 800")
    return [b for b, _ in pairs], [g for _, g in pairs], scale


def report(where, bare, game, scale=None):
    at = "" if scale is None else f" (the game at {scale:.2f} : 1)"
    print(f"first frame {where}{at}: game median {statistics.median(game):.0f} ms "
          f"({min(game):.0f} to {max(game):.0f}), bare page {statistics.median(bare):.0f} ms "
          f"({min(bare):.0f} to {max(bare):.0f}): "
          f"{statistics.median(game) - statistics.median(bare):+.0f} ms (goal: at most +30)")


def warm_first_frame(work, app):
    """The first frames of the app folder served over HTTP, loaded again
    once its service worker keeps it, and of the bare page beside it from
    the same server."""
    folder = f"{work}/served"
    shutil.copytree(app, folder)
    with open(f"{folder}/bare.html", "w") as out:
        out.write(BARE)
    server = WebServer(folder)
    driver = None
    try:
        url = server.url
        driver = browser(work, "app")
        first_frame_ms(driver, url)
        driver.set_script_timeout(30)
        driver.execute_async_script("navigator.serviceWorker.ready.then(arguments[0])")
        bare, game, _ = in_turn(driver, url + "bare.html", url)
        if not driver.execute_script("return navigator.serviceWorker.controller !== null"):
            sys.exit("bench/web.py: the page was not served by its service worker")
        return bare, game
    finally:
        if driver is not None:
            driver.quit()
        server.stop()


def main():
    version = subprocess.run(["sed", "-n", r"s/^project(zwockel VERSION \([0-9.]*\).*/\1/p",
                              f"{ROOT}/CMakeLists.txt"], capture_output=True, text=True).stdout
    page = f"{ROOT}/dist/zwockel-{version.strip()}-web.html"
    if len(sys.argv) > 2:
        page = os.path.abspath(sys.argv[2])
    elif not os.path.exists(page):
        subprocess.run([f"{ROOT}/tools/web/build"], check=True)
    work = tempfile.mkdtemp(prefix="zwockel-web-bench.", dir=os.environ.get("TMPDIR"))
    drivers = []
    try:
        data = open(page, "rb").read()
        print(f"file: {len(data) / 1e6:.2f} MB ({len(gzip.compress(data, 9)) / 1e6:.2f} MB "
              "gzipped) (goal: at most 0.8 MB)")

        bare_page = f"{work}/bare.html"
        with open(bare_page, "w") as out:
            out.write(BARE)
        for window in WINDOWS:
            driver = browser(work, f"window-{window[0]}", window)
            try:
                bare, game, scale = in_turn(driver, "file://" + bare_page, "file://" + page)
            finally:
                driver.quit()
            report(f"from the file, window {window[0]} x {window[1]}", bare, game, scale)

        bare, game = warm_first_frame(work, page[:-len(".html")])
        report("from the service worker's cache", bare, game)

        game = browser(work, "game")
        drivers.append(game)
        first_frame_ms(game, "file://" + page)

        timer = beside(work, drivers, "timer", "<!doctype html><title>timer</title>"
                       "<script>setInterval(function () {}, 50);</script>")
        game_pct, timer_pct, frames = measured(game, timer, "presented")
        print(f"CPU waiting for a click, {SECONDS:.0f} s side by side: game {game_pct:.1f} %, "
              f"50 ms timer {timer_pct:.1f} % of a core: {game_pct / timer_pct:.2f} times "
              f"(goal: at most 2); {frames} frames presented meanwhile")
        timer.quit()
        drivers.remove(timer)

        blank = beside(work, drivers, "blank", "<!doctype html><title>blank</title>")
        hide(game)
        hide(blank)
        game_pct, blank_pct, woken = measured(game, blank, "hiddenWakeUps")
        print(f"CPU hidden behind another tab, {SECONDS:.0f} s side by side: game "
              f"{game_pct:.2f} %, blank page {blank_pct:.2f} % of a core: "
              f"{game_pct / blank_pct:.2f} times (goal: at most 1.1); the game woke "
              f"{woken / SECONDS:.2f} times a second (goal: at most 1)")
    finally:
        for driver in drivers:
            driver.quit()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
