// The browser page in headless Firefox ESR over WebDriver BiDi, opened from
// file://: the game fitted to two window sizes, the start, a few moves of a
// training game and Esc, and after each
// click the canvas settles on exactly the frame that the native game draws
// for the same clicks (zwockel_replay), itself checked against the frames
// kept in tests/expected.
//
// Usage: node firefox_test.mjs NODE_MODULES_FOLDER PAGE PROJECT_ROOT REPLAY_BINARY
// NODE_MODULES_FOLDER holds this folder's package.json installed with npm ci.
import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [modules, pagePath, root, replay] = process.argv.slice(2);
const puppeteer = createRequire(join(modules, "package.json"))("puppeteer-core");
const patience = 60000;

function fail(why) {
    throw new Error(why);
}

// The SHA-256 of the RGB bytes of each frame zwockel_replay draws for the
// session of tests/expected/sessions, every frame of which it checks against
// the one kept there: the frame shown from the start, then each click's
// settled frame, up to the session's end.
function replayFrames(work, session) {
    const run = spawnSync(replay, [work, "@" + session], { cwd: root, encoding: "utf8" });
    if (run.status !== 0) fail("the native replay failed: " + run.stderr);
    const lines = run.stdout.trim().split("\n").filter((line) => !/^esc$| end$/.test(line));
    return lines.map((line) => {
        const words = line.split(" ");
        const picture = words.length === 1 ? words[0] : words[3];
        const rgb = spawnSync("convert", [picture, "-depth", "8", "rgb:-"], {
            maxBuffer: 1 << 24,
        }).stdout;
        return {
            x: Number(words[0]),
            y: Number(words[1]),
            settled: createHash("sha256").update(rgb).digest("hex"),
        };
    });
}

async function shown(page) {
    return page.evaluate(async () => {
        const canvas = document.getElementById("canvas");
        const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        const rgb = new Uint8Array((rgba.length / 4) * 3);
        for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
            rgb[j] = rgba[i];
            rgb[j + 1] = rgba[i + 1];
            rgb[j + 2] = rgba[i + 2];
        }
        const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", rgb));
        return Array.from(hash, (b) => b.toString(16).padStart(2, "0")).join("");
    });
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
    browser = await puppeteer.launch({
        browser: "firefox",
        executablePath: "/usr/bin/firefox-esr",
        headless: true,
        userDataDir: join(work, "profile"),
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
    if (browser) await browser.close();
    rmSync(work, { recursive: true, force: true });
}
