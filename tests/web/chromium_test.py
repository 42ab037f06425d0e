#!/usr/bin/python3
"""The browser page in headless Chromium, opened from file://, driven through
chromedriver with real pointer, touch and key input. After each click the
canvas must settle on exactly the frame that the native game draws for the
same clicks (zwockel_replay).

Usage: chromium_test.py PAGE PROJECT_ROOT REPLAY_BINARY CASE
CASE: training_game, duel_game, help_box, esc_and_new_run, touch_and_pen,
lost_release, pace, slow_start, scale_two, high_density, no_webassembly,
broken_picture
"""

import base64
import subprocess
import sys

# No bytecode cache beside the sources: a test writes only in its own folder.
sys.dont_write_bytecode = True

from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402

from page import Chromium, fail, run_case, wait_for  # noqa: E402


def training_game(page, frames):
    """The training game of tests/expected/sessions, to its end and on."""
    page.play_session(frames.replay("@training_game"))


def duel_game(page, frames):
    """The duel of tests/expected/sessions, with refusals and a win."""
    page.play_session(frames.replay("@duel_game"))


def help_box(page, frames):
    x, y = frames.button("training")
    page.wait_frame(frames.start)
    # The right and the middle button do nothing: had either started a
    # training game, Hilfe would open the box over another frame.
    page.click(x, y, MouseButton.RIGHT)
    page.click(x, y, MouseButton.MIDDLE)
    menu_refused(page)
    # The door does nothing while the box is open, and ends the game after.
    page.play_session(frames.replay("@start_help"))


def menu_refused(page):
    """No browser menu opens on the game nor on the margin around it."""
    for where in ("document.getElementById('canvas')", "document.elementFromPoint(1, 1)"):
        if page.run(f"return {where}.dispatchEvent(new MouseEvent('contextmenu', "
                    "{bubbles: true, cancelable: true}))"):
            fail(f"the context menu opens on {page.run(f'return {where}.id || {where}.tagName')}")


# A press of the kind given at a viewport point whose release never comes.
LOST_RELEASE = """
const [x, y, kind] = arguments;
document.getElementById('canvas').dispatchEvent(new PointerEvent('pointerdown', {
    clientX: x, clientY: y, button: 0, buttons: 1, pointerId: 9, pointerType: kind,
    isPrimary: true, bubbles: true, cancelable: true}));
"""


# A finger's press and release at a viewport point, made up by the page's
# own events, for a browser that brings no touch.
UNMOVED_TAP = """
const [x, y] = arguments;
for (const [type, buttons] of [['pointerdown', 1], ['pointerup', 0]])
    document.getElementById('canvas').dispatchEvent(new PointerEvent(type, {
        clientX: x, clientY: y, button: 0, buttons, pointerId: 10, pointerType: 'touch',
        isPrimary: true, bubbles: true, cancelable: true}));
"""


def lost_release(page, frames, tap=None):
    """A press of a mouse, a pen or a finger whose release never comes is let
    go by the next press, which is taken as a click of its own. That press is
    a finger's tap (tap(x, y) plays it, the driver's unless told): a mouse or
    a pen moves before it presses, and the move alone, with no button down,
    would let go."""
    tap = tap or page.tap
    x, y = frames.button("duel")
    field = frames.field
    clicks = frames.replay(f"{x},{y}", field(0, 4), field(8, 4), field(4, 0), field(4, 8),
                           field(2, 2), field(6, 6))
    page.wait_frame(frames.start)
    page.play(clicks[:1])
    for kind, (lost, then) in zip(("mouse", "pen", "touch"), zip(clicks[1::2], clicks[2::2])):
        before = page.shown()
        page.run(LOST_RELEASE, *page.viewport(lost.x, lost.y), kind)
        wait_for(f"the {kind}'s press at ({lost.x}, {lost.y}) changed nothing",
                 lambda: page.shown() != before)
        # The lost release comes with the next press: the game takes both
        # clicks.
        tap(then.x, then.y)
        try:
            page.wait_frame(then.settled, then.pictures[1])
        except SystemExit:
            print(f"a finger's tap after a {kind}'s press without its release was not taken: "
                  "the button stays held for good", file=sys.stderr)
            raise


def pace(page, frames):
    """The duel of tests/expected/sessions, its refusals, Red's winning chain
    reaction and Zwockel's move after it, at the frame's pace: the page asks
    the browser for a sleep of 50 ms after each frame, so no two frames show
    less than 50 ms apart. Only a lower bound: a busy machine makes frames
    slower."""
    page.play_session(frames.replay("@duel_game"))
    # The frames' sleeps; the loading note's give-up waits 10 s.
    sleeps = sorted({ms for ms in page.run("return window.zwockelSleeps") if ms < 1000})
    if sleeps != [50]:
        fail(f"the page sleeps {' or '.join(map(str, sleeps))} ms after a frame, not 50 ms")
    times = page.run("return window.zwockelShownAt")
    gaps = [later - earlier for earlier, later in zip(times, times[1:])]
    if len(gaps) < 20:
        fail(f"only {len(times)} frames showed in a whole duel")
    # The browser's clock may round a sleep's end down by a fraction of a
    # millisecond.
    short = [(i, gap) for i, gap in enumerate(gaps) if gap < 49]
    if short:
        i, gap = short[0]
        fail(f"{len(short)} of {len(gaps)} frames showed sooner than 50 ms after the one before, "
             f"frame {i + 2} after {gap:.1f} ms: chain reactions and Zwockel's moves run by too "
             "fast, a refusal flashes")
    print(f"{len(times)} frames, at least {min(gaps):.1f} ms apart")


def esc_and_new_run(page, frames):
    # Training, as the kept training game begins.
    clicks = frames.replay("@training_game")[1:2]
    page.wait_frame(frames.start)
    head_as_app(page, frames)
    page.play(clicks)
    page.hold_escape()
    page.wait_end("Das Spiel ist zu Ende.")
    if page.run("return getComputedStyle(document.getElementById('canvas')).visibility")\
            != "hidden":
        fail("the ended game still shows")
    page.run("document.getElementById('again').click()")
    page.wait_frame(frames.start)
    page.play(clicks)
    # Esc also ends the game when the page has the focus but the canvas has
    # not: it works whenever the page has focus.
    page.run("document.activeElement.blur()")
    page.hold_escape()
    page.wait_end("Das Spiel ist zu Ende.")


def head_as_app(page, frames):
    """The page's title, its icon, and what an iPhone or iPad puts on its home
    screen, all in the page's head."""
    def data_url(kind, path):
        with open(f"{frames.root}/{path}", "rb") as file:
            return f"data:{kind};base64," + base64.b64encode(file.read()).decode()
    want = {
        "title": "Zwockel",
        "link[rel=icon]": data_url("image/png", "web/app/zwockel-64.png"),
        "link[rel=apple-touch-icon]": data_url("image/png", "web/app/zwockel-180.png"),
        "meta[name=apple-mobile-web-app-capable]": "yes",
        "meta[name=apple-mobile-web-app-title]": "Zwockel",
        "meta[name=apple-mobile-web-app-status-bar-style]": "black",
    }
    seen = page.run("""return Object.fromEntries(arguments[0].map(q => {
        const e = document.head.querySelector(q);
        return [q, e && (e.href || e.content || e.textContent)]; }))""", list(want))
    for what, value in want.items():
        if seen[what] != value:
            fail(f"the page's head has {what} {str(seen[what])[:60]!r}, not {value[:60]!r}")


def touch_and_pen(page, frames):
    # Training and Red's first two moves of the kept training game.
    clicks = frames.replay("@training_game")[1:4]
    page.wait_frame(frames.start)
    for click, kind in zip(clicks, (interaction.POINTER_TOUCH, interaction.POINTER_PEN,
                                    interaction.POINTER_TOUCH)):
        page.tap(click.x, click.y, kind)
        page.wait_frame(click.settled)


def sharp(page, frames, scale, left, top):
    """Checks that after clicks a screenshot shows the canvas with its corner
    at the screen pixel (left, top), each of its pixels a block of scale x
    scale screen pixels."""
    x, y = frames.button("training")
    # The top-left pixel of one field and the bottom-right one of another
    # land right only when the page maps the pointer back exactly.
    board_left, board_top, cell, cells = frames.board()
    last = cells * cell - 1
    clicks = frames.replay(f"{x},{y}", f"{board_left},{board_top}",
                           f"{board_left + last},{board_top + last}")
    page.wait_frame(frames.start)
    page.play(clicks)
    shot, canvas, blocks = (f"{page.work}/{name}.png" for name in ("shot", "canvas", "blocks"))
    page.screenshot(shot)
    width, height = frames.window()
    size = f"{width * scale}x{height * scale}"
    subprocess.run(["convert", shot, "-crop", f"{size}+{left}+{top}", "+repage", canvas],
                   check=True)
    subprocess.run(["convert", canvas, "-sample", f"{width}x{height}", "-sample", size, blocks],
                   check=True)
    differ = subprocess.run(["compare", "-metric", "AE", canvas, blocks, "null:"],
                            capture_output=True, text=True).stderr.strip()
    if differ != "0":
        fail(f"{differ} screen pixels break the {scale} x {scale} blocks")
    sampled = subprocess.run(["convert", canvas, "-sample", f"{width}x{height}", "-depth", "8",
                              "rgba:-"],
                             capture_output=True, check=True).stdout
    if page.hash_of(sampled) != page.shown():
        fail("the screenshot does not show the canvas")


# Two screen pixels for each of the game's fill 97 % of the screen's height.
def scale_two(page, frames):
    sharp(page, frames, 2, 25, 25)


# A screen of 1.5 pixels to each CSS pixel: the canvas gets two whole screen
# pixels for each of its own, which fill 99 % of it.
def high_density(page, frames):
    sharp(page, frames, 2, 11, 7)


# What runs in the page before its own scripts, for the cases that need it.
BEFORE = {
    # When each frame goes onto the game's canvas, and each sleep the page
    # asks of the browser, in milliseconds.
    "pace": """{
        window.zwockelShownAt = [];
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
            put.apply(this, args);
            if (this.canvas.id == 'canvas') window.zwockelShownAt.push(performance.now());
        };
        window.zwockelSleeps = [];
        const setTimeout = window.setTimeout;
        window.setTimeout = (what, ms, ...args) => {
            window.zwockelSleeps.push(ms);
            return setTimeout(what, ms, ...args);
        };
    }""",
    # The game's start held back 2 s, as the runtime waits for a file it
    # needs; whether the note ever said the start failed.
    "slow_start": """{
        Object.defineProperty(window, 'Module', { configurable: true, set(module) {
            module.preRun = [].concat(module.preRun || [], () => {
                addRunDependency('slow start');
                setTimeout(() => removeRunDependency('slow start'), 2000);
            });
            Object.defineProperty(window, 'Module', { value: module, writable: true });
        }});
        window.zwockelLoadingFailed = false;
        document.addEventListener('DOMContentLoaded', () => {
            const loading = document.getElementById('loading');
            new MutationObserver(() => {
                if (loading.classList.contains('failed')) window.zwockelLoadingFailed = true;
            }).observe(loading, { attributes: true });
        });
    }""",
    "no_webassembly": "delete window.WebAssembly;",
    # Hands the page a door's picture cut short, which takes the place of
    # the one built in.
    "broken_picture": """
        Object.defineProperty(window, 'Module', { configurable: true, set(module) {
            module.pictures = { 'data/tuer.tga': new Uint8Array(30) };
            Object.defineProperty(window, 'Module', { value: module, writable: true });
        }});""",
}


def broken_picture(page, frames):
    message = page.wait_end()
    if not message.startswith("Zwockel kann nicht starten.\nzwockel: ") or \
            "data/tuer.tga" not in message:
        fail("the page does not tell why the game could not start: " + message)


def slow_start(page, frames):
    """A start slowed by two seconds, as a slow phone's, shows the loading
    note all along and never the failure, then plays."""
    page.wait_frame(frames.start)
    if page.run("return window.zwockelLoadingFailed"):
        fail("a start slowed by 2 s showed \"Die Datei ist unvollständig oder beschädigt.\" "
             "before the game started")


def no_webassembly(page, frames):
    page.wait_end("Zwockel kann nicht starten.\nDieser Browser kann kein WebAssembly ausführen.")


def open_page(alone, work, case):
    # The viewport's CSS pixels, and screen pixels to each.
    size = {"scale_two": (1650, 1250, 1), "high_density": (1082, 810, 1.5)}
    width, height, ratio = size.get(case, (1024, 768, 1))
    # A real pixel ratio, as a screen has, not an emulated one (0: the
    # browser's own).
    return Chromium(alone, work, width, height, 0, before=BEFORE.get(case, ""),
                    flags=[f"--force-device-scale-factor={ratio}"])


if __name__ == "__main__":
    run_case(globals(), open_page)
