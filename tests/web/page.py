"""What the browser tests share: the frames the native game draws for the
same clicks, and waiting for the page's canvas to show them."""

import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time
from collections import namedtuple
from contextlib import contextmanager

from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "testkit"))

import harness.replay  # noqa: E402
from harness import chromium, webkit  # noqa: E402
from harness.wait import PATIENCE, Failure, fail, until  # noqa: E402

# A click as zwockel_replay played it: where, the hashes of the frame that
# takes it and of the one that stays, the pictures of both, and its kind:
# "click", "start" (the frame shown from the start alone), "held" (a press
# held on), "esc" or "end" (the door: the game ends).
Click = namedtuple("Click", "x y frame settled kind pictures", defaults=("click", (None, None)))


def wait_for(what, test, last=None):
    """Waits until test() holds and returns its value; fails saying what did
    not happen, and with last, what last() then says of it."""
    try:
        return until(what, test)
    except Failure as why:
        fail(f"{what}: {last()}" if last else str(why))


def shows_in_time(test):
    """Whether test() holds within the patience."""
    try:
        return until("", test)
    except Failure:
        return False


def failed_folder():
    """Where a failed test keeps its pictures (ZWOCKEL_FAILED, which CTest
    gives), made empty for this run."""
    folder = os.environ.get("ZWOCKEL_FAILED") or tempfile.mkdtemp(prefix="zwockel-failed.")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


@contextmanager
def work_folder(prefix):
    """A folder made for this run alone, removed after it."""
    work = tempfile.mkdtemp(prefix=prefix, dir=os.environ.get("TMPDIR"))
    try:
        yield work
    finally:
        # A browser's last processes may still write into it for a moment.
        def removed():
            shutil.rmtree(work, ignore_errors=True)
            return not os.path.exists(work)
        wait_for(f"{work} could not be removed", removed)


def run_case(cases, open_page):
    """A browser test's main: PAGE PROJECT_ROOT REPLAY_BINARY CASE from the
    command line, the case played on a copy of the page alone in the run's
    folder (it needs no other file), as open_page(path, work, case) opens it."""
    page_file, root, replay_binary, case = sys.argv[1:5]
    with work_folder("zwockel-web.") as work:
        frames = Frames(work, root, replay_binary)
        alone = shutil.copy(page_file, f"{work}/zwockel.html")
        page = open_page(alone, work, case)
        page.frame_diff = os.path.join(os.path.dirname(replay_binary), "frame_diff")
        try:
            cases[case](page, frames)
        finally:
            page.close()
    print("ok")


class Frames:
    """Plays steps natively with zwockel_replay; frames are named by the
    replay's hash of their pixels."""

    def __init__(self, work, root, replay_binary):
        self.work, self.root, self.replay_binary = work, root, replay_binary
        self.count = 0
        # Where the game has its buttons and board, by name.
        run = subprocess.run([replay_binary, "points"], cwd=root, capture_output=True, text=True)
        if run.returncode != 0:
            fail("zwockel_replay cannot tell the points: " + run.stderr)
        self.points = harness.replay.points(run.stdout)
        self.start = self.replay("start")[0].settled

    def replay(self, *steps):
        """One Click for each click in the steps ("start" gives the settled
        frame alone). Given "@SESSION" alone, plays that session of
        tests/expected/sessions, every frame checked against the one kept
        there: one that differs fails the test, naming it, with the expected,
        drawn and difference pictures kept."""
        self.count += 1
        folder = f"{self.work}/frames{self.count}"
        os.makedirs(folder)
        run = subprocess.run([self.replay_binary, folder, *steps], cwd=self.root,
                             capture_output=True, text=True)
        if run.returncode != 0:
            kept = failed_folder()
            for picture in os.listdir(folder):
                if picture.endswith(".bmp"):
                    shutil.copy(f"{folder}/{picture}", kept)
            fail("the native replay failed: " + run.stderr.strip().replace(folder, kept))
        clicks = []
        for line in harness.replay.lines(run.stdout):
            click, settled = line.get("click", {}), line.get("settled", {})
            clicks.append(Click(line.get("x", 0), line.get("y", 0), click.get("hash"),
                                settled.get("hash"), line["kind"],
                                (click.get("file"), settled.get("file"))))
        return clicks

    def button(self, name):
        """A point 10 pixels inside the top-left corner of a button."""
        point = self.points[name]
        return point["x"], point["y"]

    def window(self):
        """The width and height of the game's window, the canvas."""
        return self.points["window"]["width"], self.points["window"]["height"]

    def board(self):
        """The board's left and top edge, the size of a field and the number
        of fields in a row."""
        return tuple(self.points["board"].values())

    def field(self, column, row):
        """The centre of a board field as a replay step."""
        left, top, cell, _ = self.board()
        return f"{left + cell * column + cell // 2},{top + cell * row + cell // 2}"


# The hash of the canvas' pixels, or of each frame kept since the test set
# window.zwockelKept to [], as the native game's frames are named.
with open(os.path.join(ROOT, "testkit", "harness", "frame_hash.js")) as source:
    FRAME_HASH = source.read()
HASH_SCRIPT = FRAME_HASH + """
const canvas = document.getElementById('canvas');
return (arguments[0] ? window.zwockelKept || []
    : [canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data])
    .map(zwockelFrameHash);
"""


# Keeps a copy of every frame the game presents while the test asks for it,
# so that even a frame shown for one 50 ms frame alone can be checked.
KEEP_FRAMES = """
window.zwockelKept = null;
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (window.zwockelKept && this.canvas.id == 'canvas')
        window.zwockelKept.push(this.getImageData(0, 0, this.canvas.width, this.canvas.height).data);
};"""


class Page:
    """A browser showing the page, driven through WebDriver; the subclass
    opens it."""

    # The game reads its input once per 50 ms frame: a click holds the
    # button down for 200 ms.
    HOLD = 0.2
    # The program that tells how two frames differ (frame_diff.cpp), beside
    # zwockel_replay; run_case sets it.
    frame_diff = None

    # The browser's own zoom, where the driver takes pointer positions in
    # unzoomed pixels.
    zoom = 1

    def viewport(self, x, y):
        """The viewport point at the centre of the canvas pixel (x, y), as the
        driver takes it."""
        left, top, width, height = self.run(
            "const r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height]")
        return (int((left + (x + 0.5) * width / 800) * self.zoom),
                int((top + (y + 0.5) * height / 600) * self.zoom))

    def shown(self):
        return self.run(HASH_SCRIPT, False)[0]

    def kept_frames(self):
        return self.run(HASH_SCRIPT, True)

    def hash_of(self, rgba):
        """The frame hash of RGBA bytes, as the page computes it."""
        return self.run(FRAME_HASH + "return zwockelFrameHash(Uint8Array.from("
                        "atob(arguments[0]), c => c.charCodeAt(0)))",
                        base64.b64encode(rgba).decode())

    def wait_frame(self, want, picture=None):
        """Waits until the canvas shows the frame of that hash. If it never
        does, tells how the canvas differs from the frame's picture, when
        given, and keeps both."""
        if not shows_in_time(lambda: self.check_running() or self.shown() == want):
            fail(f"the canvas does not show the native game's frame {os.path.basename(picture or '')}"
             + self.kept_against(picture))

    def kept_against(self, picture):
        """How the canvas differs from the picture, and where both are kept;
        nothing without a picture."""
        if not picture:
            return ""
        kept = failed_folder()
        name = os.path.basename(picture).rsplit(".", 1)[0]
        expected, seen = f"{kept}/{name}-expected.pcx", f"{kept}/{name}-seen.png"
        shutil.copy(picture, expected)
        with open(seen, "wb") as canvas:
            canvas.write(base64.b64decode(self.run(
                "return document.getElementById('canvas').toDataURL('image/png')"
                ".split(',')[1]")))
        # As a BMP for frame_diff, which reads ImageMagick's TGA upside down.
        subprocess.run(["convert", seen, "-alpha", "off", f"BMP3:{kept}/{name}-seen.bmp"],
                       check=True)
        differ = subprocess.run([self.frame_diff, expected, f"{kept}/{name}-seen.bmp"],
                                capture_output=True, text=True)
        if differ.returncode == 0:
            return (": the canvas shows it pixel for pixel, so the page's frame hash "
                    "(testkit/harness/frame_hash.js) is not the replay's")
        return f": {(differ.stdout + differ.stderr).strip()}; both kept as {expected} and {seen}"

    def play_session(self, clicks):
        """Clicks what replay played, waiting after each click for the frame
        the canvas must settle on. A click that changes nothing that stays,
        such as the door's while the help box is open, is clicked and waited
        for; a refusal, whose message shows for one frame, must be among the
        frames shown; Esc and the door must end the game."""
        previous = None
        for click in clicks:
            if click.kind == "start":
                self.wait_frame(click.settled, click.pictures[1])
            elif click.kind == "esc":
                self.hold_escape()
                self.wait_end("Das Spiel ist zu Ende.")
            elif click.kind == "end":
                self.click(click.x, click.y)
                self.wait_end("Das Spiel ist zu Ende.")
            elif click.kind == "held":
                self.press(click.x, click.y)
                self.wait_frame(click.settled, click.pictures[1])
            elif click.settled == previous and click.frame == previous:
                self.click(click.x, click.y)
            elif click.settled == previous:
                self.refused_click(click)
            else:
                self.click_seen(click.x, click.y, click.pictures[0])
                self.wait_frame(click.settled, click.pictures[1])
            previous = click.settled or previous

    def refused_click(self, click):
        """A click whose frame shows for one frame only, and then the frame
        before it again: it must be among the frames shown, which a busy
        machine may draw well after the click."""
        self.run("window.zwockelKept = []")
        self.click(click.x, click.y)
        if not shows_in_time(lambda: click.frame in self.kept_frames()):
            fail(f"the frame of the click at ({click.x}, {click.y}), "
                 f"{os.path.basename(click.pictures[0])}, never showed in {PATIENCE:.0f} s"
                 + self.kept_against(click.pictures[0]))
        self.wait_frame(click.settled, click.pictures[1])

    def check_running(self):
        message = self.run("return document.getElementById('note').style.display == 'block'"
                           " && document.getElementById('message').textContent")
        if message:
            fail("the page ended early: " + message)

    def click(self, x, y, button=MouseButton.LEFT):
        """A click that changes nothing to wait for: held, then released
        for as long, so that the game sees the release before any press
        after it."""
        self.press(x, y, button)
        time.sleep(self.HOLD)
        self.release(button)
        time.sleep(self.HOLD)

    def click_seen(self, x, y, picture=None):
        """Holds the button until the canvas changes, so that a page slowed
        down by a busy machine still takes the click. Given the picture of the
        frame the click should bring, a failure tells how the canvas differs
        from it and keeps both."""
        before = self.shown()
        self.press(x, y)
        if not shows_in_time(lambda: self.shown() != before):
            fail(f"the click at ({x}, {y}) changed nothing"
                 + (f", where {os.path.basename(picture)} should show" if picture else "")
                 + self.kept_against(picture))
        self.release()

    def play(self, clicks):
        """Clicks each click and waits for the frame it settles on. A click
        that settles where the one before did is a refusal, whose message
        shows for one frame only: a busy machine may draw it between two
        looks at the canvas, so it is looked for among the frames kept."""
        previous = None
        for click in clicks:
            if click.settled == previous:
                self.refused_click(click)
            else:
                self.click_seen(click.x, click.y, click.pictures[0])
                self.wait_frame(click.settled, click.pictures[1])
            previous = click.settled

    def wait_end(self, text=None):
        """Waits for the note that ends the page, and returns what it says,
        which must be the text given."""
        shown = wait_for("the page does not say that the game has ended", lambda: self.run(
            "return document.getElementById('note').style.display == 'block'"
            " && document.getElementById('message').textContent"))
        if text is not None and shown != text:
            fail(f"the page says {shown!r}, not {text!r}")
        return shown

    # The input, through the WebDriver the subclass opens as self.driver.

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def run_async(self, script, *args):
        return self.driver.execute_async_script(script, *args)

    def mouse(self, kind=interaction.POINTER_MOUSE):
        return ActionBuilder(self.driver, mouse=PointerInput(kind, kind), duration=0)

    def press(self, x, y, button=MouseButton.LEFT):
        actions = self.mouse()
        actions.pointer_action.move_to_location(*self.viewport(x, y))
        actions.pointer_action.pointer_down(button)
        actions.perform()

    def release(self, button=MouseButton.LEFT):
        actions = self.mouse()
        actions.pointer_action.pointer_up(button)
        actions.perform()

    def tap(self, x, y, kind=interaction.POINTER_TOUCH):
        """A touch, or a pen's, far shorter than a frame."""
        actions = self.mouse(kind)
        actions.pointer_action.move_to_location(*self.viewport(x, y))
        actions.pointer_action.pointer_down()
        actions.pointer_action.pointer_up()
        actions.perform()

    def hold_escape(self):
        actions = ActionBuilder(self.driver)
        actions.key_action.key_down(Keys.ESCAPE).pause(0.2).key_up(Keys.ESCAPE)
        actions.perform()

    def screenshot(self, path):
        self.driver.save_screenshot(path)


class Chromium(Page):
    def __init__(self, page, work, width=1024, height=768, ratio=1, before="", flags=()):
        """Opens the page, after running the script before in it first; flags
        go to the browser."""
        self.work = work
        self.driver = chromium.driven(work, flags)
        # Exactly this many CSS pixels, each ratio x ratio screen pixels.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": KEEP_FRAMES})
        if before:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": before})
        self.driver.get("file://" + page)

    def close(self):
        self.driver.quit()


class WebKit(Page):
    """The page in WebKit (harness/webkit.py). The driver has no way to run a
    script before the page's own, so the script first goes into a copy of
    the page beside the test's, before all of it; a URL opens as it is."""

    def __init__(self, page, work, width=1024, height=768, ratio=1, first=KEEP_FRAMES):
        self.work, self.ratio = work, ratio
        self.browser = webkit.WebKit(work, ratio)
        self.display, self.driver = self.browser.display, self.browser.driver
        self.driver.set_window_rect(width=width, height=height)
        if page.startswith("/"):
            if first:
                page = with_script_first(page, first)
            self.page = page
            page = "file://" + page
        self.driver.get(page)

    def xdotool(self, *words):
        """Input as the X server brings it, as a user's, which the browser's
        own shortcuts take (the driver's go to the page alone)."""
        subprocess.run(["xdotool", "mousemove", "10", "10", *words], check=True,
                       env=dict(os.environ, DISPLAY=self.display))

    def png(self):
        """A screenshot of the viewport in device pixels, base64 PNG."""
        return self.driver.get_screenshot_as_base64()

    def close(self):
        self.browser.close()


def with_script_first(page, script):
    """A copy of the page beside it that runs the script before anything of
    its own."""
    with open(page, "rb") as original:
        html = original.read()
    at = html.index(b"<head>") + len(b"<head>")
    copy = page[:-len(".html")] + "-first.html"
    with open(copy, "wb") as out:
        out.write(html[:at] + b"<script>" + script.encode() + b"</script>" + html[at:])
    return copy
