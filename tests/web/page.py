"""What the browser tests share: the frames the native game draws for the
same clicks, and waiting for the page's canvas to show them."""

import base64
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
from collections import namedtuple
from contextlib import contextmanager

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.remote_connection import RemoteConnection

# Seconds that each wait may take.
PATIENCE = 60

# A click as zwockel_replay played it: where, the hashes of the frame that
# takes it and of the one that stays, the pictures of both, and its kind:
# "click", "start" (the frame shown from the start alone), "held" (a press
# held on), "esc" or "end" (the door: the game ends).
Click = namedtuple("Click", "x y frame settled kind pictures", defaults=("click", (None, None)))


def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    sys.exit(1)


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
        deadline = time.monotonic() + PATIENCE
        while os.path.exists(work):
            try:
                shutil.rmtree(work)
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)


def run_case(cases, open_page):
    """A browser test's main: PAGE PROJECT_ROOT REPLAY_BINARY CASE from the
    command line, the case played on a copy of the page alone in the run's
    folder (it needs no other file), as open_page(path, work, case) opens it."""
    page_file, root, replay, case = sys.argv[1:5]
    with work_folder("zwockel-web.") as work:
        frames = Frames(work, root, replay)
        alone = shutil.copy(page_file, f"{work}/zwockel.html")
        page = open_page(alone, work, case)
        page.frame_diff = os.path.join(os.path.dirname(replay), "frame_diff")
        try:
            cases[case](page, frames)
        finally:
            page.close()
    print("ok")


class Frames:
    """Plays steps natively with zwockel_replay; frames are named by the
    SHA-256 of their pixels' RGB bytes."""

    def __init__(self, work, root, replay):
        self.work, self.root, self.replay_binary = work, root, replay
        self.count = 0
        # Where the game has its buttons and board, as "NAME VALUE...".
        run = subprocess.run([replay, "points"], cwd=root, capture_output=True, text=True)
        if run.returncode != 0:
            fail("zwockel_replay cannot tell the points: " + run.stderr)
        self.points = {words[0]: words[1:] for words in map(str.split, run.stdout.splitlines())}
        self.start = self.replay("start")[0].settled

    @staticmethod
    def digest(rgb):
        return hashlib.sha256(rgb).hexdigest()

    def load(self, path):
        rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                             check=True).stdout
        return self.digest(rgb)

    def replay(self, *steps):
        """One Click for each click in the steps ("start" gives the settled
        frame alone). Given "@SESSION" alone, plays that session of
        tests/expected/sessions, every frame checked against the one kept
        there: one that differs fails the test, naming it, with the expected,
        drawn and difference pictures kept."""
        self.count += 1
        folder = f"{self.work}/frames{self.count}"
        subprocess.run(["mkdir", "-p", folder], check=True)
        run = subprocess.run([self.replay_binary, folder, *steps], cwd=self.root,
                             capture_output=True, text=True)
        if run.returncode != 0:
            kept = failed_folder()
            for picture in os.listdir(folder):
                if picture.endswith(".bmp"):
                    shutil.copy(f"{folder}/{picture}", kept)
            fail("the native replay failed: " + run.stderr.strip().replace(folder, kept))
        clicks = []
        for line in run.stdout.splitlines():
            words = line.split()
            if words == ["esc"]:
                clicks.append(Click(0, 0, None, None, "esc"))
            elif words[-1] == "end":
                clicks.append(Click(int(words[0]), int(words[1]), None, None, "end"))
            elif len(words) == 1:
                clicks.append(Click(0, 0, None, self.load(words[0]), "start",
                                    (None, words[0])))
            else:
                clicks.append(Click(int(words[0]), int(words[1]), self.load(words[2]),
                                    self.load(words[3]), "held" if words[-1] == "held" else "click",
                                    (words[2], words[3])))
        return clicks

    def button(self, name):
        """A point 10 pixels inside the top-left corner of a button."""
        x, y = self.points[name]
        return int(x), int(y)

    def window(self):
        """The width and height of the game's window, the canvas."""
        return tuple(int(value) for value in self.points["window"])

    def board(self):
        """The board's left and top edge, the size of a field and the number
        of fields in a row."""
        return tuple(int(value) for value in self.points["board"])

    def field(self, column, row):
        """The centre of a board field as a replay step."""
        left, top, cell, _ = self.board()
        return f"{left + cell * column + cell // 2},{top + cell * row + cell // 2}"


# The SHA-256 of the canvas' RGB bytes, or of each frame kept since the test
# set window.zwockelKept to [].
HASH_SCRIPT = """
const done = arguments[arguments.length - 1];
async function digest(rgba) {
    const rgb = new Uint8Array(rgba.length / 4 * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
        rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2];
    }
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', rgb));
    return Array.from(hash, b => b.toString(16).padStart(2, '0')).join('');
}
const canvas = document.getElementById('canvas');
const frames = arguments[0] ? window.zwockelKept || []
    : [canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data];
Promise.all(frames.map(digest)).then(done, e => done('error: ' + e));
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
        return self.run_async(HASH_SCRIPT, False)[0]

    def kept_frames(self):
        return self.run_async(HASH_SCRIPT, True)

    def wait_frame(self, want, picture=None):
        """Waits until the canvas shows the frame of that hash. If it never
        does, tells how the canvas differs from the frame's picture, when
        given, and keeps both."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            self.check_running()
            if self.shown() == want:
                return
            time.sleep(0.05)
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
        deadline = time.monotonic() + PATIENCE
        while click.frame not in self.kept_frames():
            if time.monotonic() > deadline:
                fail(f"the frame of the click at ({click.x}, {click.y}), "
                     f"{os.path.basename(click.pictures[0])}, never showed in {PATIENCE} s"
                     + self.kept_against(click.pictures[0]))
            time.sleep(0.05)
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
        deadline = time.monotonic() + PATIENCE
        while self.shown() == before:
            if time.monotonic() > deadline:
                fail(f"the click at ({x}, {y}) changed nothing"
                     + (f", where {os.path.basename(picture)} should show" if picture else "")
                     + self.kept_against(picture))
        self.release()

    def play(self, clicks):
        for click in clicks:
            self.click_seen(click.x, click.y, click.pictures[0])
            self.wait_frame(click.settled, click.pictures[1])

    def wait_end(self, text=None):
        """Waits for the note that ends the page, and returns what it says,
        which must be the text given."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            shown = self.run("const note = document.getElementById('note');"
                             "return note.style.display == 'block'"
                             " && document.getElementById('message').textContent")
            if shown:
                if text is not None and shown != text:
                    fail(f"the page says {shown!r}, not {text!r}")
                return shown
            time.sleep(0.05)
        fail("the page does not say that the game has ended")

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
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless", "--no-sandbox", "--disable-gpu",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", "--user-data-dir=" + work + "/profile",
                     *flags):
            options.add_argument(flag)
        service = Service("/usr/bin/chromedriver", log_path=work + "/chromedriver.log")
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_script_timeout(30)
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
    """MiniBrowser, WebKitGTK's own, through WebKitWebDriver on an X server of
    its own (Xvfb) at GDK_SCALE device pixels per CSS pixel. Full screen and
    without a window manager, its viewport is exactly the window's size.
    The driver has no way to run a script before the page's own, so the
    script first goes into a copy of the page beside the test's, before all
    of it; a URL opens as it is."""

    BINARY = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

    def __init__(self, page, work, width=1024, height=768, ratio=1, first=KEEP_FRAMES):
        self.work, self.ratio = work, ratio
        self.display = self.start_x_server()
        # Whatever the browser keeps goes into the test's folder.
        os.environ.update(DISPLAY=self.display, GDK_SCALE=str(ratio), GDK_BACKEND="x11",
                          XDG_RUNTIME_DIR=work, HOME=work, TMPDIR=work)
        options = webdriver.WebKitGTKOptions()
        options.binary_location = self.BINARY
        options.add_argument("--automation")
        options.add_argument("--full-screen")
        # A browser that cannot start leaves the driver waiting for good:
        # the test fails at this deadline, not at CTest's.
        RemoteConnection.set_timeout(5 * PATIENCE)
        try:
            self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                              options=options,
                                              service_log_path=work + "/webkitdriver.log")
        except Exception:
            self.xvfb.kill()
            self.xvfb.wait()
            raise
        finally:
            RemoteConnection.reset_timeout()
        self.driver.set_script_timeout(30)
        self.driver.set_window_rect(width=width, height=height)
        if page.startswith("/"):
            if first:
                page = with_script_first(page, first)
            self.page = page
            page = "file://" + page
        self.driver.get(page)

    def start_x_server(self):
        """An X server of the test's own, large enough for any window of the
        tests at any ratio, once it answers. One that tells its number and
        then ends (seen on a busy machine, other servers coming and going)
        is replaced, a few times at most."""
        for _ in range(3):
            read, write = os.pipe()
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                          "3200x3200x24", "-nolisten", "tcp"],
                                         pass_fds=[write], stderr=subprocess.DEVNULL)
            os.close(write)
            display = ":" + os.read(read, 100).decode().strip()
            os.close(read)
            while self.xvfb.poll() is None:
                if subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode == 0:
                    return display
                time.sleep(0.05)
            self.xvfb.wait()
        fail("Xvfb did not start")

    def xdotool(self, *words):
        """Input as the X server brings it, as a user's, which the browser's
        own shortcuts take (the driver's go to the page alone)."""
        subprocess.run(["xdotool", "mousemove", "10", "10", *words], check=True,
                       env=dict(os.environ, DISPLAY=self.display))

    def png(self):
        """A screenshot of the viewport in device pixels, base64 PNG."""
        return self.driver.get_screenshot_as_base64()

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.xvfb.kill()
            self.xvfb.wait()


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
