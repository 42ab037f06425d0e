"""What the browser tests share: the frames the native game draws for the
same clicks, and waiting for the page's canvas to show them."""

import hashlib
import subprocess
import sys
import time
from collections import namedtuple

# Seconds that each wait may take.
PATIENCE = 30

Click = namedtuple("Click", "x y frame settled")


def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    sys.exit(1)


def field(column, row):
    """The centre of a board field as a replay step."""
    return f"{175 + 50 * column + 25},{30 + 50 * row + 25}"


def picture_width(root, name):
    return int(subprocess.run(["identify", "-format", "%w", f"{root}/data/{name}"],
                              capture_output=True, text=True, check=True).stdout)


class Frames:
    """Plays steps natively with zwockel_replay; frames are named by the
    SHA-256 of their pixels' RGB bytes."""

    def __init__(self, work, root, replay):
        self.work, self.root, self.replay_binary = work, root, replay
        self.count = 0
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
        frame alone)."""
        self.count += 1
        folder = f"{self.work}/frames{self.count}"
        subprocess.run(["mkdir", "-p", folder], check=True)
        run = subprocess.run([self.replay_binary, folder, *steps], cwd=self.root,
                             capture_output=True, text=True)
        if run.returncode != 0:
            fail("the native replay failed: " + run.stderr)
        clicks = []
        for line in run.stdout.splitlines():
            words = line.split()
            if len(words) == 1:
                clicks.append(Click(0, 0, None, self.load(words[0])))
            else:
                clicks.append(Click(int(words[0]), int(words[1]), self.load(words[2]),
                                    self.load(words[3])))
        return clicks

    def button(self, name):
        """A point 10 pixels inside the top-left corner of a button, placed as
        the game places it from its pictures' widths."""
        training = picture_width(self.root, "button_training.tga")
        duel = picture_width(self.root, "button_duell.tga")
        return {"training": (60, 560), "duel": (training + 80, 560),
                "help": (training + duel + 100, 560), "door": (710, 460),
                "ok": (530, 280)}[name]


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
    : [canvas.getContext('2d').getImageData(0, 0, 800, 600).data];
Promise.all(frames.map(digest)).then(done, e => done('error: ' + e));
"""


class Page:
    """A browser showing the page; the subclass supplies the input."""

    # The game reads its input once per 50 ms frame: a click holds the
    # button down for 200 ms.
    HOLD = 0.2

    def viewport(self, x, y):
        """The viewport point at the centre of the canvas pixel (x, y)."""
        left, top, width, height = self.run(
            "const r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height]")
        return (int(left + (x + 0.5) * width / 800), int(top + (y + 0.5) * height / 600))

    def shown(self):
        return self.run_async(HASH_SCRIPT, False)[0]

    def kept_frames(self):
        return self.run_async(HASH_SCRIPT, True)

    def wait_frame(self, want):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            self.check_running()
            if self.shown() == want:
                return
            time.sleep(0.05)
        fail("the canvas does not show the native game's frame")

    def check_running(self):
        message = self.run("return document.getElementById('note').style.display == 'block'"
                           " && document.getElementById('message').textContent")
        if message:
            fail("the page ended early: " + message)

    def click(self, x, y):
        self.press(x, y)
        time.sleep(self.HOLD)
        self.release()

    def click_seen(self, x, y):
        """Holds the button until the canvas changes, so that a page slowed
        down by a busy machine still takes the click."""
        before = self.shown()
        self.press(x, y)
        deadline = time.monotonic() + PATIENCE
        while self.shown() == before:
            if time.monotonic() > deadline:
                fail(f"the click at ({x}, {y}) changed nothing")
        self.release()

    def play(self, clicks):
        for click in clicks:
            self.click_seen(click.x, click.y)
            self.wait_frame(click.settled)

    def wait_end(self, text):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            shown = self.run("const note = document.getElementById('note');"
                             "return note.style.display == 'block'"
                             " && document.getElementById('message').textContent")
            if shown:
                if shown != text:
                    fail(f"the page says {shown!r}, not {text!r}")
                return
            time.sleep(0.05)
        fail("the page does not say that the game has ended")
