#!/usr/bin/python3
"""The browser page on phones, tablets and desktops: headless Chromium's
device emulation with real touch events, the page opened from file:// (and,
for the app, served from http://127.0.0.1). On every screen of one table the
game must be wholly visible, centred and fill the screen, stay sharp, and
take taps at the game pixel under the finger.

Usage: screens_test.py PAGE PROJECT_ROOT REPLAY_BINARY CASE
CASE: screens, in_css_pixels, turn_and_ratio, no_zoom, app_folder
(app_folder serves tools/web/build's folder beside PAGE)
"""

import math
import shutil
import subprocess
import sys
import time

# No bytecode cache beside the sources: a test writes only in its own folder.
sys.dont_write_bytecode = True

from page import Chromium, Frames, fail, wait_for, work_folder  # noqa: E402
# On the path that page sets.
from harness import webserver  # noqa: E402

# CSS width and height, device pixels per CSS pixel, and whether it is a
# phone or tablet (touch, a mobile browser's viewport).
SCREENS = [
    # phones upright and turned
    (390, 844, 3, True), (412, 915, 2.625, True), (375, 667, 2, True), (412, 892, 3.5, True),
    (844, 390, 3, True), (915, 412, 2.625, True), (667, 375, 2, True), (892, 412, 3.5, True),
    # tablets both ways
    (768, 1024, 2, True), (1024, 768, 2, True), (800, 1280, 1.5, True), (1280, 800, 1.5, True),
    # desktops at 100 %, 125 %, 150 % and 200 %, and a small window
    (1920, 1080, 1, False), (1366, 768, 1, False), (1536, 864, 1.25, False),
    (1280, 720, 1.5, False), (960, 540, 2, False), (640, 480, 1, False),
    # phones where a game pixel covers 1.07, 1.35, 1.80 and 2.14 device pixels
    (568, 320, 2, True), (393, 873, 2.75, True), (873, 393, 2.75, True), (926, 428, 3, True),
    # phones at 2.625 both ways and desktops at 125 % and 175 %: few sizes
    # in CSS pixels are whole device pixels at these ratios
    (412, 892, 2.625, True), (892, 412, 2.625, True), (1366, 768, 1.25, False),
    (1097, 617, 1.75, False),
]

# Where the shown game lies in CSS pixels, the visible viewport and the
# pixel ratio.
GEOMETRY = """
const r = document.getElementById('shown').getBoundingClientRect();
const v = visualViewport;
return {left: r.left, top: r.top, width: r.width, height: r.height, viewWidth: v.width,
        viewHeight: v.height, scale: v.scale, scrollX: scrollX, scrollY: scrollY,
        ratio: devicePixelRatio};
"""

# Reads a screenshot (base64 PNG) against the game's own canvas: the game is
# all that is not the page's dark ground within near, the device pixels
# wholly inside the viewport about where the page placed it. Counts the
# device pixels that are not the game's exact area-weighted scale to that
# box (each the mean of the game pixels it covers, weighted by how much of
# it each covers, worked out here), within 1 for rounding; and for each
# 1-pixel line of the board the contrast it keeps at its darkest device pixel
# and how many device pixels across it are neither line nor field.
SHARPNESS = """
const [png, near, done] = arguments;
(async () => {
    const bytes = Uint8Array.from(atob(png), c => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const shot = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    shot.drawImage(bitmap, 0, 0);
    const all = shot.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let left = bitmap.width, top = bitmap.height, right = -1, bottom = -1;
    for (let y = Math.max(0, near[1]); y < Math.min(bitmap.height, near[3]); ++y)
    for (let x = Math.max(0, near[0]); x < Math.min(bitmap.width, near[2]); ++x) {
        const k = (y * bitmap.width + x) * 4;
        if (all[k] == 32 && all[k + 1] == 32 && all[k + 2] == 32) continue;
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
    const width = right + 1 - left, height = bottom + 1 - top;
    if (width < 800) {
        done({width});
        return;
    }
    const d = shot.getImageData(left, top, width, height).data;
    const g = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 800, 600).data;
    const sx = width / 800, sy = height / 600;
    // For each device pixel across (or down), the game pixels it covers and
    // how much of it each covers.
    const covers = (device, s) => Array.from({length: device}, (_, i) => {
        const parts = [];
        for (let k = Math.floor(i / s); k < 800 && k * s < i + 1; ++k)
            parts.push([k, Math.min(i + 1, (k + 1) * s) - Math.max(i, k * s)]);
        return parts;
    });
    const across = covers(width, sx), down = covers(height, sy);
    let blurred = 0, first = '';
    for (let j = 0; j < height; ++j)
    for (let i = 0; i < width; ++i)
    for (let c = 0; c < 3; ++c) {
        let exact = 0;
        for (const [y, wy] of down[j]) for (const [x, wx] of across[i])
            exact += g[(y * 800 + x) * 4 + c] * wx * wy;
        const v = d[(j * width + i) * 4 + c];
        if (Math.abs(v - exact) > 1) {
            if (!blurred++) first = `device pixel (${i}, ${j}) is ${v}, not ${exact.toFixed(1)}`;
            break;
        }
    }
    // The board's lines, across the middle of its first row and column of
    // fields: a game pixel unlike its two equal neighbours.
    const game = (x, y) => Array.from(g.slice((y * 800 + x) * 4, (y * 800 + x) * 4 + 3));
    const same = (a, b, slack) => a.every((v, k) => Math.abs(v - b[k]) <= slack);
    const device = (i, j) => Array.from(d.slice((j * width + i) * 4, (j * width + i) * 4 + 3));
    const lines = [];
    for (const across of [false, true]) {
        for (let p = 171; p < 630; ++p) {
            const at = (q, o) => across ? game(205, q + o) : game(q + o, 55);
            if (p + 1 >= (across ? 600 : 800) || same(at(p, 0), at(p, -1), 0) ||
                !same(at(p, -1), at(p, 1), 0)) continue;
            const line = at(p, 0), field = at(p, -1);
            const s = across ? sy : sx;
            const fixed = Math.floor(across ? 205.5 * sx : 55.5 * sy);
            let darkest = 0, between = 0;
            // The device pixels wholly within the line and the fields beside it.
            for (let q = Math.ceil((p - 1) * s); q < Math.floor((p + 2) * s); ++q) {
                const px = across ? device(fixed, q) : device(q, fixed);
                const t = px.reduce((sum, v, k) => sum + (field[k] - v) / (field[k] - line[k] || 1), 0) / 3;
                darkest = Math.max(darkest, t);
                if (!same(px, line, 2) && !same(px, field, 2)) ++between;
            }
            lines.push({p, scale: s, darkest, between});
        }
    }
    done({width, blurred, first, lines});
})().catch(e => done({error: String(e)}));
"""

class Device(Chromium):
    """Chromium with a real pixel ratio, as a phone has: it lays the page out
    in device pixels. Or, in_css, with an emulated ratio: it lays the page out
    in CSS pixels, to 1/64 of one, and draws it at the device's pixels, as
    WebKit does."""

    def __init__(self, path, work, ratio, before, in_css=False):
        super().__init__(path if not path.startswith("http") else "/dev/null", work,
                         ratio=ratio, before=before,
                         flags=[] if in_css else [f"--force-device-scale-factor={ratio}"])
        self.ratio, self.in_css = ratio, in_css

    def emulate(self, width, height, mobile, ratio=0):
        """A screen of the browser's own pixel ratio unless another is given."""
        ratio = ratio or (self.ratio if self.in_css else 0)
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile,
            "screenOrientation": {"type": "portraitPrimary" if height > width
                                  else "landscapePrimary", "angle": 0 if height > width else 90}})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": mobile, "maxTouchPoints": 5})
        self.name = f"{width}x{height} at {ratio or self.ratio}"


    def point(self, x, y):
        """The viewport point, in fractions of a CSS pixel, at the centre of
        the game pixel (x, y)."""
        g = self.run(GEOMETRY)
        return (g["left"] + (x + 0.5) * g["width"] / 800,
                g["top"] + (y + 0.5) * g["height"] / 600)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def touch(self, x, y, hold=0):
        """A finger's tap on the game pixel (x, y), far shorter than a frame
        unless held."""
        px, py = self.point(x, y)
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": px, "y": py}])
        time.sleep(hold)
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def tap_all(self, clicks):
        for click in clicks:
            self.touch(click.x, click.y)
            self.wait_frame(click.settled)

    def png(self):
        return self.cdp("Page.captureScreenshot", format="png")["data"]

    def wait_fitted(self):
        return wait_fitted(self, self.name)

    def wait_sharp(self):
        return wait_sharp(self, self.name)


def fitted(page):
    """Why the game is not wholly visible, centred, unzoomed and filling the
    screen, or None; with the size of a field in CSS pixels."""
    g = page.run(GEOMETRY)
    right, bottom = g["left"] + g["width"], g["top"] + g["height"]
    fill = max(g["width"] / g["viewWidth"], g["height"] / g["viewHeight"])
    field = 50 * g["width"] / 800
    if g["scale"] != 1 or g["scrollX"] or g["scrollY"]:
        return f"the page is zoomed to {g['scale']} or scrolled", field
    if g["left"] < 0 or g["top"] < 0 or right > g["viewWidth"] + 0.01 or \
            bottom > g["viewHeight"] + 0.01:
        return f"the game at {g} is not wholly visible", field
    if abs(g["left"] + right - g["viewWidth"]) > 2 or abs(g["top"] + bottom - g["viewHeight"]) > 2:
        return f"the game at {g} is not centred", field
    if fill < 0.95:
        return f"the game fills {fill:.1%} of the screen", field
    return None, field


def wait_fitted(page, name):
    """Waits for the game to be fitted to the screen; returns its field."""
    last = {}

    def fits():
        last["why"], field = fitted(page)
        return field if last["why"] is None else None
    return wait_for(name, fits, lambda: last["why"])


def exact_contrast(p, scale):
    """The contrast that the game pixel p, a line between fields, keeps at
    its darkest device pixel when each device pixel is the mean of the game
    pixels it covers, scale device pixels to a game pixel: the most of one
    device pixel it covers."""
    begin, end = p * scale, (p + 1) * scale
    return max(min(q + 1, end) - max(q, begin)
               for q in range(math.floor(begin), math.ceil(end)))


def sharpness(page, zoom=1):
    """The screenshot of the game read against its canvas (SHARPNESS), or
    None when the game is smaller than the screen's pixels. Zoom is the
    browser's own, which the pixel ratio does not tell of."""
    g = page.run(GEOMETRY)
    r = g["ratio"] * zoom
    # A screenshot of a viewport that ends within a device pixel has that
    # pixel too, drawn as the browser likes. (A zoom's CSS pixels give the
    # viewport's size in device pixels less a trifle.)
    near = [max(0, round(g["left"] * r) - 3), max(0, round(g["top"] * r) - 3),
            min(math.floor(g["viewWidth"] * r + 0.01), round((g["left"] + g["width"]) * r) + 3),
            min(math.floor(g["viewHeight"] * r + 0.01), round((g["top"] + g["height"]) * r) + 3)]
    seen = page.run_async(SHARPNESS, page.png(), near)
    if "error" in seen:
        fail(f"the screenshot cannot be read: {seen['error']}")
    if seen["width"] < 800:
        return None
    for line in seen["lines"]:
        line["exact"] = exact_contrast(line["p"], line["scale"])
    return seen


def blur(seen):
    """Why the screenshot read breaks the rule of sharp scaling, or None: each
    device pixel is the game's exact area-weighted scale to the whole device
    pixels it covers, and each line keeps within 5 points of the contrast
    that scale keeps, with at most 2 device pixels between line and field."""
    if seen is None:
        return None
    if seen["blurred"]:
        return (f"{seen['blurred']} device pixels of {seen['width']} across are not the game "
                f"scaled: {seen['first']}")
    if len(seen["lines"]) < 16:
        return f"only {len(seen['lines'])} of the board's lines are seen"
    for line in seen["lines"]:
        if line["darkest"] < line["exact"] - 0.05 or line["between"] > 2:
            return (f"the board's line at game pixel {line['p']} keeps {line['darkest']:.0%} of "
                    f"its contrast (an exact scale {line['exact']:.0%}), {line['between']} "
                    "device pixels across between line and field")
    return None


def figures(seen):
    """The worst line's contrast, the least an exact scale keeps and the
    widest spread, as docs/web.md gives them."""
    lines = seen["lines"]
    return (f"worst line contrast {min(line['darkest'] for line in lines):.0%} "
            f"(exact {min(line['exact'] for line in lines):.0%}), "
            f"spread {max(line['between'] for line in lines)} device pixels")


def wait_sharp(page, name, zoom=1):
    """Waits for a sharp frame, as a change of the screen takes effect when
    the browser next draws; returns the figures of it."""
    last = {}

    def sharp():
        seen = sharpness(page, zoom)
        last["why"] = blur(seen)
        if last["why"] is None:
            return figures(seen) if seen else "smaller than the game, smoothed"
        return None
    return wait_for(name, sharp, lambda: last["why"])


class Screens:
    """Opens the page on screens of the table, in a browser of their pixel
    ratio."""

    def __init__(self, work, before, in_css=False):
        self.work, self.before, self.page, self.in_css = work, before, None, in_css

    def open(self, path, width, height, ratio, mobile):
        """The page, a file or a URL, opened on the screen."""
        if self.page is None or self.page.ratio != ratio:
            self.close()
            self.page = Device(path, self.work, ratio, self.before, self.in_css)
        self.page.emulate(width, height, mobile)
        self.page.driver.get(path if path.startswith("http") else "file://" + path)
        return self.page

    def close(self):
        if self.page is not None:
            self.page.close()
            self.page = None


def screens(browsers, frames, path):
    training, door = frames.button("training"), frames.button("door")
    # The top-left pixel of one field and the bottom-right one of another
    # land right only when the page maps a finger back exactly.
    left, top, cell, count = frames.board()
    clicks = frames.replay("%d,%d" % training, f"{left},{top}",
                           f"{left + cell * count - 1},{top + cell * count - 1}")
    for screen in SCREENS:
        page = browsers.open(path, *screen)
        page.wait_frame(frames.start)
        field = page.wait_fitted()
        sharp = page.wait_sharp()
        print(f"{page.name}: fitted and sharp, a field {field:.1f} CSS pixels wide, {sharp}")
        page.tap_all(clicks)
        # Of those frames only what changed was drawn again: as sharp, and
        # the game's frame as it is now.
        page.wait_sharp()
        # The door opens on a press the game sees held.
        page.touch(*door, hold=page.HOLD)
        page.wait_end("Das Spiel ist zu Ende.")
        outside = page.run("""
            const inside = e => { const r = e.getBoundingClientRect();
                return r.left >= 0 && r.top >= 0 && r.right <= visualViewport.width &&
                    r.bottom <= visualViewport.height; };
            return !inside(document.getElementById('note')) ||
                !inside(document.getElementById('again'))""")
        if outside:
            fail(f"{page.name}: the note after the door is not wholly on the screen")


def in_css_pixels(browsers, frames, path):
    """The screens again where the layout counts in CSS pixels, which hold
    only 1/64 of one, and the browser draws at the device's pixels: the
    game is fitted and sharp all the same."""
    browsers.in_css = True
    for screen in SCREENS:
        page = browsers.open(path, *screen)
        page.wait_frame(frames.start)
        field = page.wait_fitted()
        print(f"{page.name}, laid out in CSS pixels: fitted and sharp, a field {field:.1f} CSS "
              f"pixels wide, {page.wait_sharp()}")


def turn_and_ratio(browsers, frames, path):
    training = frames.button("training")
    left, top, cell, _ = frames.board()
    clicks = frames.replay("%d,%d" % training, f"{left + cell},{top + cell}",
                           f"{left + cell * 7},{top + cell * 8}")
    page = browsers.open(path, 390, 844, 3, True)
    page.wait_frame(frames.start)
    page.tap_all(clicks[:2])
    # The phone turned mid-game: fitted to the new screen, unzoomed, and the
    # game goes on.
    page.emulate(844, 390, True)
    page.wait_fitted()
    page.wait_sharp()
    page.tap_all(clicks[2:])

    # The pixel ratio alone changes (the window moved to another monitor, the
    # browser's zoom): the game is drawn again to fill the new device pixels.
    # The emulated change does not announce itself, so the test tells the
    # page's media queries of it, as a browser does.
    browsers.close()
    browsers.before = KEEP_QUERIES
    page = browsers.open(path, 1366, 768, 1, False)
    page.wait_frame(frames.start)
    # A side panel opened beside the page widens the window against the page
    # one way only: no zoom, and the game keeps the screen's device pixels.
    # A pinch (the visible viewport's scale) is no zoom of the page either.
    page.cdp("Emulation.setPageScaleFactor", pageScaleFactor=2)
    wait_for("the pinch does not show", lambda: page.run("return visualViewport.scale") == 2)
    wait_for("pinched, the game is not drawn to fit 1366 x 768 device pixels",
             lambda: filled(page.run(SHOWN), 1366, 768))
    page.cdp("Emulation.setPageScaleFactor", pageScaleFactor=1)
    for panel in (300, 0):
        page.run("Object.defineProperty(window, 'outerWidth', {value: innerWidth + arguments[0],"
                 " configurable: true}); dispatchEvent(new Event('resize'))", panel)
        if not filled(page.run(SHOWN), 1366, 768):
            fail(f"beside a side panel {panel} CSS pixels wide the game is drawn at "
                 f"{page.run(SHOWN)} device pixels, not to fit 1366 x 768")
    for ratio in (2, 1.25):
        page.emulate(1366, 768, False, ratio)
        page.run("queries.filter(q => q.media.includes('resolution'))"
                 ".forEach(q => q.dispatchEvent(new Event('change')))")
        wait_for(f"at a pixel ratio of {ratio} the game is not drawn again to fill "
                 f"{1366 * ratio} x {768 * ratio} device pixels",
                 lambda: filled(page.run(SHOWN), 1366 * ratio, 768 * ratio))
        page.wait_fitted()


def no_zoom(browsers, frames, path):
    page = browsers.open(path, 390, 844, 3, True)
    page.wait_frame(frames.start)
    page.wait_fitted()
    # Below the game, then on it.
    for x, y in ((195, 780), (195, 422)):
        page.cdp("Input.synthesizePinchGesture", x=x, y=y, scaleFactor=3,
                 gestureSourceType="touch")
        page.cdp("Input.synthesizeTapGesture", x=x, y=y, tapCount=2, gestureSourceType="touch")
        page.cdp("Input.synthesizeScrollGesture", x=x, y=y, yDistance=-300,
                 gestureSourceType="touch")
        why, _ = fitted(page)
        if why:
            fail(f"after a pinch, a double tap and a swipe at ({x}, {y}): {why}")
    # The page still plays.
    x, y = frames.button("training")
    page.tap_all(frames.replay(f"{x},{y}"))


def app_folder(browsers, frames, path):
    """The app folder beside the page, served from http://127.0.0.1."""
    root = frames.root
    site = f"{browsers.work}/site"
    shutil.copytree(path[:-len(".html")], site)
    with webserver.WebServer(site) as server:
        page = browsers.open(server.url, 1024, 768, 1, False)
        wait_kept(page, frames)
        errors = page.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
        if errors:
            fail(f"the app cannot be installed: {errors}")
        manifest = page.cdp("Page.getAppManifest")
        if manifest["errors"] or '"short_name": "Zwockel"' not in manifest.get("data", ""):
            fail(f"the manifest at {manifest['url']} does not parse cleanly: {manifest['errors']}")

        # A newer build put up in its place replaces the kept one.
        newer = f"{page.work}/newer.html"
        with open(path) as old, open(newer, "w") as new:
            new.write(old.read() + "<!-- newer -->\n")
        subprocess.run([f"{root}/tools/web/app_folder", newer, "9.9", site], check=True)
        page.driver.refresh()
        wait_for("the newer build does not replace the kept one", lambda: page.run_async(
            "const done = arguments[0]; caches.keys().then(keys => keys.length == 1 &&"
            " keys[0].startsWith('zwockel-9.9-') ? fetch('index.html').then(r => r.text())"
            ".then(t => t.includes('<!-- newer -->')) : false).then(done)"))

        start_offline(page, frames, server)


def wait_kept(page, frames):
    """Waits for the app's start frame and for its service worker to take
    the page."""
    page.wait_frame(frames.start)
    wait_for("the service worker never takes the page", lambda: page.run_async(
        "const done = arguments[0]; navigator.serviceWorker.ready.then("
        "() => done(!!navigator.serviceWorker.controller))"))


def start_offline(page, frames, server):
    """The server gone, the page kept by its service worker still starts,
    frame for frame."""
    server.stop()
    page.driver.refresh()
    page.wait_frame(frames.start)


# Keeps every media query the page makes, in window.queries.
KEEP_QUERIES = """
window.queries = [];
const matchMediaOwn = window.matchMedia.bind(window);
window.matchMedia = function (query) {
    const list = matchMediaOwn(query);
    window.queries.push(list);
    return list;
};
"""

# The size in device pixels the game is drawn at.
SHOWN = "const shown = document.getElementById('shown'); return [shown.width, shown.height];"


def filled(shown, width, height):
    """Whether a game drawn at shown device pixels fits a screen of width x
    height device pixels and fills 95 % of its limiting side."""
    w, h = shown
    return w <= width and h <= height and max(w / width, h / height) >= 0.95


def main():
    page_file, root, replay, case = sys.argv[1:5]
    with work_folder("zwockel-screens.") as work:
        browsers = Screens(work, "")
        try:
            frames = Frames(work, root, replay)
            # Alone in a folder: the page needs no other file.
            alone = shutil.copy(page_file, f"{work}/zwockel.html")
            globals()[case](browsers, frames, page_file if case == "app_folder" else alone)
        finally:
            browsers.close()
    print("ok")


if __name__ == "__main__":
    main()
