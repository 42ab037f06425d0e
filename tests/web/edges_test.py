#!/usr/bin/python3
"""The browser page under what a player's hands and network do to it, in
headless Chromium: clicks chorded with another button, the button held while
the page loses the pointer or the focus, a page cut short or damaged, a
picture as large as the window, a screen too large for the memory left, and
the page hidden behind another tab.

Usage: edges_test.py PAGE PROJECT_ROOT REPLAY_BINARY CASE
CASE: chorded_clicks, focus_lost, loading_note, cut_page, large_picture,
large_picture_no_memory, large_screen_no_memory, hidden_then_escape,
hidden_then_door
"""

import sys
import time

# No bytecode cache beside the sources: a test writes only in its own folder.
sys.dont_write_bytecode = True

from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402

from page import PATIENCE, Chromium, fail, run_case, wait_for  # noqa: E402

LOADING = "Zwockel wird geladen …"
BROKEN = "Zwockel kann nicht starten.\nDie Datei ist unvollständig oder beschädigt."


def wait_changed(page, before):
    wait_for("the press changed nothing", lambda: page.shown() != before)


def chorded_clicks(page, frames):
    """Each click's left button goes down and up while the right one is held
    too, which the browser reports as moves: both orders, on moves that
    burst, then a plain click that must be taken once."""
    x, y = frames.button("duel")
    field = frames.field
    clicks = frames.replay(f"{x},{y}", field(0, 0), field(8, 8), field(0, 0), field(8, 8),
                           field(4, 4))
    page.wait_frame(frames.start)
    page.play(clicks[:3])
    # Left down, right down, left up, right up: Red's corner bursts.
    red = clicks[3]
    before = page.shown()
    page.press(red.x, red.y)
    wait_changed(page, before)
    page.press(red.x, red.y, MouseButton.RIGHT)
    page.release()
    page.release(MouseButton.RIGHT)
    page.wait_frame(red.settled)
    # Right down, left down, left up, right up: Blue's corner bursts.
    blue = clicks[4]
    before = page.shown()
    page.press(blue.x, blue.y, MouseButton.RIGHT)
    page.press(blue.x, blue.y)
    wait_changed(page, before)
    page.release()
    page.release(MouseButton.RIGHT)
    page.wait_frame(blue.settled)
    page.play(clicks[5:])


# Ways the page loses a held button: the window's focus gone, the page
# hidden behind another tab.
LOSSES = {
    "blur": "window.dispatchEvent(new Event('blur'))",
    "hidden": "Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
              "document.dispatchEvent(new Event('visibilitychange'));"
              "delete document.hidden",
}


def focus_lost(page, frames):
    """A press held on a field while the page loses the pointer is released
    for the game there: the move is made, and the real release after it
    makes nothing more."""
    x, y = frames.button("training")
    field = frames.field
    steps = [f"{x},{y}", field(4, 4), field(0, 0), field(8, 8)]
    clicks = frames.replay(*steps)
    page.wait_frame(frames.start)
    page.play(clicks[:1])
    for click, (what, script) in zip(clicks[1:], LOSSES.items()):
        before = page.shown()
        page.press(click.x, click.y)
        wait_changed(page, before)
        page.run(script)
        try:
            page.wait_frame(click.settled)
        except SystemExit:
            print(f"the page lost its {what}", file=sys.stderr)
            raise
        page.release()
    page.play(clicks[len(LOSSES) + 1:])


# Holds the page's long timers until the test lets go, so that only what
# the page decides at once can show, however slow the machine. In a block:
# a name declared at the top would hide the window's setTimeout from the
# page's script.
HOLD_TIMERS = """{
    const later = [];
    const setTimeout = window.setTimeout;
    // A held timer's id is 0, which clearTimeout takes for no timer.
    window.setTimeout = (what, ms, ...args) =>
        ms >= 5000 ? (later.push(what), 0) : setTimeout(what, ms, ...args);
    window.zwockelTimeUp = () => later.forEach(what => what());
}"""
# Holds the game's start too, its WebAssembly made but its run waiting on
# one more dependency, so that what shows while the page loads can be seen.
HOLD_LOADING = HOLD_TIMERS + """{
    Object.defineProperty(window, 'Module', { configurable: true, set(module) {
        module.preRun = [() => addRunDependency('held')];
        window.zwockelGo = () => removeRunDependency('held');
        Object.defineProperty(window, 'Module', { value: module, writable: true });
    }});
}"""


def loading_text(page):
    return page.driver.find_element("id", "loading").text


def wait_loading_text(page, want):
    """Waits for the note to say want; if it never does, tells every text it
    showed meanwhile, in order, so that a note whose words changed does not
    read as a page that broke."""
    seen = []

    def says():
        shown = loading_text(page)
        if not seen or seen[-1] != shown:
            seen.append(shown)
        return shown == want
    wait_for(f"the loading note never said {want!r}", says,
             lambda: f"in {PATIENCE:.0f} s it said " + ", then ".join(map(repr, seen)))


def loading_note(page, frames):
    """The note shows while the page loads; when the game has not started a
    while after the page was read, it says so; a start after all still
    plays."""
    wait_loading_text(page, LOADING)
    page.run("zwockelTimeUp()")
    wait_loading_text(page, BROKEN)
    page.run("zwockelGo()")
    page.wait_frame(frames.start)
    if page.run("return getComputedStyle(document.getElementById('loading')).display") != "none":
        fail("the note stays over the game")


def wasm_start(html):
    """Where the WebAssembly's base64 begins."""
    prefix = b'wasmBinaryFile="data:application/octet-stream;base64,'
    return html.index(prefix) + len(prefix)


def cut_places(html):
    """Where a download broken off may end the page, by name."""
    wasm = wasm_start(html)
    wasm_end = html.index(b'"', wasm)
    run = html.rindex(b"run();")
    return {
        "icon": html.index(b"data:image/png;base64,") + 4000,
        "page_script": html.index(b"'use strict';") + 2000,
        "glue": html.index(b"<script>", html.index(b"'use strict';")) + 3000,
        "wasm": (wasm + wasm_end) // 2,
        "before_run": run,
        "after_run": run + len(b"run();"),
        "end": len(html) - 20,
    }


# The notes' words come first in the page, within this many bytes; their
# style after them.
NOTES_WITHIN = 300

# What a note cut short says: one of its texts, or both where the style that
# shows one at a time was cut off.
NOTE_TEXTS = (LOADING, BROKEN, LOADING + "\n" + BROKEN)

# The loading note's words, whether it is wholly on the screen, and the
# contrast of its words against what is behind them, as WCAG reckons it.
READ_NOTE = """
const note = document.getElementById('loading');
if (!note) return null;
const r = note.getBoundingClientRect();
const rgba = c => c.match(/[\\d.]+/g).map(Number);
const luminance = c => c.slice(0, 3).map(v => v / 255)
    .map(v => v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4)
    .reduce((sum, v, k) => sum + v * [0.2126, 0.7152, 0.0722][k], 0);
let behind = [255, 255, 255];
for (let e = note; e; e = e.parentElement) {
    const c = rgba(getComputedStyle(e).backgroundColor);
    if (c.length < 4 || c[3] > 0) { behind = c; break; }
}
const [light, dark] = [luminance(rgba(getComputedStyle(note).color)), luminance(behind)]
    .sort((a, b) => b - a);
return {words: note.innerText.trim(), contrast: (light + 0.05) / (dark + 0.05),
        onScreen: r.left >= 0 && r.top >= 0 && r.right <= innerWidth &&
            r.bottom <= innerHeight && r.width > 0};
"""


def cut_anywhere(page, html):
    """The page cut at any byte after its notes' words, through their style,
    the icons and the page's own script into the glue, shows a note's words
    at once, readable and wholly on the screen."""
    notes = NOTES_WITHIN
    style = html.index(b"</style>", notes)
    glue = html.index(b"<script>", html.index(b"'use strict';")) + 3000
    for at in [*range(notes, style + 100, 97), *range(style + 100, glue, 1999)]:
        path = f"{page.work}/cut{at}.html"
        with open(path, "wb") as out:
            out.write(html[:at])
        page.driver.get("file://" + path)
        note = page.run(READ_NOTE)
        if not note or note["words"] not in NOTE_TEXTS or not note["onScreen"]:
            fail(f"the page cut after {at} bytes shows {note!r}, no note")
        if note["contrast"] < 4.5:
            fail(f"the page cut after {at} bytes shows its note at a contrast of "
                 f"{note['contrast']:.1f} : 1, not the 4.5 : 1 that can be read")


def cut_page(page, frames):
    """The page cut at each place, or its WebAssembly emptied, says at once
    that it cannot start, and why, without waiting for its timer to give up;
    cut anywhere, it shows a note."""
    with open(page.page, "rb") as whole:
        html = whole.read()
    cut_anywhere(page, html)
    pages = {name: html[:at] for name, at in cut_places(html).items()}
    wasm = wasm_start(html)
    pages["wasm_emptied"] = html[:wasm] + html[html.index(b'"', wasm):]
    for name, cut in pages.items():
        path = f"{page.work}/{name}.html"
        with open(path, "wb") as out:
            out.write(cut)
        page.driver.get("file://" + path)
        try:
            wait_loading_text(page, BROKEN)
        except SystemExit:
            print(f"the page cut at {name}", file=sys.stderr)
            raise


# An 800 x 600 picture at 32 bits, run-length encoded with a packet of its
# own for every pixel: the largest file the game takes, handed to the page
# in place of the winner's picture built in; picture() gives it when the
# game asks, and what is given may change that.
def large_picture_then(then):
    return """
    Object.defineProperty(window, 'Module', { configurable: true, set(module) {
        const w = 800, h = 600;
        const tga = new Uint8Array(18 + w * h * 5);
        tga.set([0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, w & 255, w >> 8, h & 255, h >> 8,
                 32, 0x28]);
        for (let i = 0, at = 18; i < w * h; ++i, at += 5)
            tga.set([0, i & 255, (i >> 8) & 255, (i >> 16) & 255, 255], at);
        let picture = () => tga;""" + then + """
        module.pictures = {};
        Object.defineProperty(module.pictures, 'data/sieger_zwockel.tga', { get: () => picture() });
        Object.defineProperty(window, 'Module', { value: module, writable: true });
    }});"""


# Memory runs out as the game asks for the winner's picture: the heap grows
# no more, and of the room it has left, whatever the page needed before, all
# but a megabyte is taken: enough for the winner's picture built in, 110 x
# 300, not for the one handed over.
NO_MORE_MEMORY = """
        WebAssembly.Memory.prototype.grow = function () { throw new RangeError('no more'); };
        picture = () => {
            const taken = [];
            for (let at; (at = _malloc(4096));) taken.push(at);
            taken.slice(-256).forEach((at) => _free(at));
            return tga;
        };"""


def large_picture(page, frames):
    page.wait_frame(frames.start)


def large_picture_no_memory(page, frames):
    page.wait_end("Zwockel kann nicht starten.\n"
                  "zwockel: cannot load picture data/sieger_zwockel.tga: out of memory")


def large_screen_no_memory(page, frames):
    """Once the game runs, the heap grows no more, and the screen becomes one
    of 1300 x 975 CSS pixels at 3 device pixels each: the game at 4.875 device
    pixels a game pixel, whose mean would take a frame of 45 MB that the
    heap cannot hold. The browser then draws each device pixel as the game
    pixel nearest to it, and the game plays on."""
    page.wait_frame(frames.start)
    page.run("WebAssembly.Memory.prototype.grow = function () {"
             " throw new RangeError('no more'); };")
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 1300, "height": 975, "deviceScaleFactor": 3, "mobile": False})
    wait_for("the page does not fit the game to 3900 x 2925 device pixels",
             lambda: page.run("return document.getElementById('shown').width") == 3900)
    page.check_running()
    # The centres of a line between two fields, of a field and of the
    # background, at 4.875 device pixels a game pixel.
    for x, y in [(225, 55), (200, 55), (100, 550)]:
        game, shown = page.run(
            "const at = (id, x, y) => Array.from(document.getElementById(id)"
            ".getContext('2d').getImageData(x, y, 1, 1).data);"
            "return [at('canvas', arguments[0], arguments[1]),"
            " at('shown', Math.floor((arguments[0] + 0.5) * 4.875),"
            " Math.floor((arguments[1] + 0.5) * 4.875))]", x, y)
        if shown != game:
            fail(f"the screen shows {shown} over the game pixel ({x}, {y}), not its {game}")
    x, y = frames.button("training")
    page.play(frames.replay(f"{x},{y}", frames.field(4, 4)))


# Counts the page's wake-ups while it is hidden: timers and animation
# frames asked for, and their callbacks run.
COUNT_WAKE_UPS = """
    window.zwockelHidden = { asked: 0, ran: 0 };
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
        const original = window[name];
        window[name] = function (what, ...args) {
            if (document.hidden) ++zwockelHidden.asked;
            const counted = typeof what !== 'function' ? what : function (...whatArgs) {
                if (document.hidden) ++zwockelHidden.ran;
                return what.apply(this, whatArgs);
            };
            return original.call(window, counted, ...args);
        };
    }"""

# Seconds that the hidden page is watched for wake-ups.
HIDDEN_SECONDS = 4


def wait_hidden(page, hidden):
    wait_for(f"document.hidden does not become {hidden}",
             lambda: page.run("return document.hidden") == hidden)


def hide_and_show(page):
    """Another tab in front hides the page, for some seconds in which it
    must not wake once; closing that tab shows the page again."""
    tab = page.driver.execute_cdp_cmd("Target.createTarget", {"url": "about:blank"})
    wait_hidden(page, True)
    # The frame's sleep begun while the page showed ends once; after it the
    # game waits.
    wait_for("the frame loop's last sleep never ended", lambda: page.run("return zwockelHidden.ran"))
    page.run("zwockelHidden = { asked: 0, ran: 0 }")
    time.sleep(HIDDEN_SECONDS)
    woken = page.run("return zwockelHidden")
    page.driver.execute_cdp_cmd("Target.closeTarget", {"targetId": tab["targetId"]})
    wait_hidden(page, False)
    if woken["asked"] or woken["ran"]:
        fail(f"in {HIDDEN_SECONDS} s hidden the page asked for {woken['asked']} timers "
             f"and ran {woken['ran']}")


def hidden_then(end):
    def case(page, frames):
        """The hidden page rests without a timer and goes on where it stopped
        when shown again: the game's next frames are the native game's, and
        the game still ends."""
        x, y = frames.button("training")
        clicks = frames.replay(f"{x},{y}", frames.field(4, 4), frames.field(0, 0))
        page.wait_frame(frames.start)
        page.play(clicks[:2])
        hide_and_show(page)
        page.play(clicks[2:])
        end(page, frames)
        page.wait_end("Das Spiel ist zu Ende.")
    return case


hidden_then_escape = hidden_then(lambda page, frames: page.hold_escape())
hidden_then_door = hidden_then(lambda page, frames: page.click(*frames.button("door")))


BEFORE = {
    "loading_note": HOLD_LOADING,
    "cut_page": HOLD_TIMERS,
    "large_picture": large_picture_then(""),
    "large_picture_no_memory": large_picture_then(NO_MORE_MEMORY),
    "hidden_then_escape": COUNT_WAKE_UPS,
    "hidden_then_door": COUNT_WAKE_UPS,
}


def open_page(alone, work, case):
    page = Chromium(alone, work, before=BEFORE.get(case, ""))
    page.page = alone
    return page


if __name__ == "__main__":
    run_case(globals(), open_page)
