// The browser page in headless Firefox ESR over WebDriver BiDi, opened from
// file://: the game fitted to two window sizes, the start, a few moves of a
// training game and Esc, and after each
// click the canvas settles on exactly the frame that the native game draws
// for the same clicks (zwockel_replay), itself checked against the frames
// kept in tests/expected.
//
// Usage: node firefox_test.mjs NODE_MODULES_FOLDER PAGE PROJECT_ROOT REPLAY_BINARY
// NODE_MODULES_FOLDER holds this folder's package.json installed with npm ci.
// The browser is the harness's (testkit/harness/services.py run --firefox),
// at the URL in ZWOCKEL_FIREFOX.
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [modules, pagePath, root, replay] = process.argv.slice(2);
const puppeteer = createRequire(join(modules, "package.json"))("puppeteer-core");
const patience = 60000;
// The frame hash of testkit/frame_hash.h, as the page computes it.
const frameHash = readFileSync(
    join(dirname(fileURLToPath(import.meta.url)), "../../testkit/harness/frame_hash.js"), "utf8");

function fail(why) {
    throw new Error(why);
}

// The lines of zwockel_replay (tests/window/replay.cpp) for the session of
// tests/expected/sessions, every frame of which it checks against the one
// kept there: the frame shown from the start, then each click, up to the
// session's end, as {x, y, settled: the hash of the frame it settles on}.
function replayFrames(work, session) {
    const run = spawnSync(replay, [work, "@" + session], { cwd: root, encoding: "utf8" });
    if (run.status !== 0) fail("the native replay failed: " + run.stderr);
    return run.stdout.trim().split("\n").map((line) => JSON.parse(line))
        .filter((line) => line.settled)
        .map((line) => ({ x: line.x, y: line.y, settled: line.settled.hash }));
}

async function shown(page) {
    return page.evaluate(`(() => {
        ${frameHash}
        const canvas = document.getElementById("canvas");
        return zwockelFrameHash(
            canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data);
    })()`);
}

async function waitFor(what, test) {
    const deadline = Date.now() + patience;
    while (Date.now() < deadline) {
        if (await test()) return;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    fail(what);
}

const work = mkdtempSync(join(process.env.TMPDIR || tmpdir(), "zwockel-firefox."));
let browser;
try {
    // The start, Training and Red's first three moves.
    const [start, ...clicks] = replayFrames(work, "training_game").slice(0, 5);
    if (!process.env.ZWOCKEL_FIREFOX) {
        fail("no Firefox: the test runs under testkit/harness/services.py run --firefox");
    }
    browser = await puppeteer.connect({
        browserWSEndpoint: process.env.ZWOCKEL_FIREFOX + "/session",
        protocol: "webDriverBiDi",
    });
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    // Alone in a folder: the page needs no other file.
    copyFileSync(pagePath, join(work, "zwockel.html"));
    await page.goto("file://" + join(work, "zwockel.html"));
    await waitFor("the start frame does not show",
        async () => (await shown(page)) === start.settled);
    // Where the game is shown, in CSS pixels, and the window.
    const place = () => page.evaluate(() => {
        const r = document.getElementById("shown").getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height,
            windowWidth: innerWidth, windowHeight: innerHeight };
    });
    // Wholly visible and filling the window, whatever its size.
    for (const [width, height] of [[1366, 768], [640, 480]]) {
        await page.setViewport({ width, height });
        await waitFor(`the game does not fit and fill a ${width}x${height} window`, async () => {
            const p = await place();
            return p.windowWidth === width && p.left >= 0 && p.top >= 0 &&
                p.left + p.width <= width && p.top + p.height <= height &&
                Math.max(p.width / width, p.height / height) >= 0.95;
        });
    }
    await page.setViewport({ width: 1024, height: 768 });
    await waitFor("the game does not fit the window again",
        async () => (await place()).windowWidth === 1024);
    const box = await place();
    for (const click of clicks) {
        const before = await shown(page);
        await page.mouse.move(box.left + (click.x + 0.5) * box.width / 800,
            box.top + (click.y + 0.5) * box.height / 600);
        await page.mouse.down();
        // Held until the game has taken it, however slow the machine.
        await waitFor(`the click at (${click.x}, ${click.y}) changed nothing`,
            async () => (await shown(page)) !== before);
        await page.mouse.up();
        await waitFor(`the click at (${click.x}, ${click.y}) does not settle on the native frame`,
            async () => (await shown(page)) === click.settled);
    }
    await page.keyboard.down("Escape");
    await new Promise((resolve) => setTimeout(resolve, 200));
    await page.keyboard.up("Escape");
    await waitFor("the page does not say that the game has ended", async () =>
        (await page.evaluate(() => document.getElementById("message").textContent)) ===
        "Das Spiel ist zu Ende.");
    console.log("ok");
} catch (error) {
    console.error("FAIL: " + error.message);
    process.exitCode = 1;
} finally {
    if (browser) await browser.disconnect();
    rmSync(work, { recursive: true, force: true });
}
