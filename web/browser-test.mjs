// Plays the browser build in headless chromium the way a player on a phone does: a 390 x 844 page
// at device pixel ratio 3 with touch, through the first launch to the main menu, into a Rozeri
// Zirod round with taps to jump, then a reload that must keep the profile. Fails (exit 1) on any
// console error, page error, failed request or step that does not happen in time.
//
//   node web/browser-test.mjs [--dir build/web] [--out build/web-test] [--chromium PATH] [--time-limit S]
//
// Every wait has a generous bound (a loaded CI machine draws the page in software, slowly), and the
// whole run stops after --time-limit seconds (900 unless given): a failure names its step and the
// screenshot taken when it failed (<out>/failed.png).
// Chromium: --chromium, else $CHROMIUM, else the first of chromium, chromium-browser,
// google-chrome on the PATH. Screenshots and a summary (figures.json) go to --out.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const opts = { dir: path.join(here, "..", "build", "web"), out: path.join(here, "..", "build", "web-test"), chromium: "", timeLimit: 900 };
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  const v = process.argv[i + 1];
  if (a === "--dir" && v) opts.dir = v, ++i;
  else if (a === "--out" && v) opts.out = v, ++i;
  else if (a === "--chromium" && v) opts.chromium = v, ++i;
  else if (a === "--time-limit" && Number(v) > 0) opts.timeLimit = Number(v), ++i;
  else { console.error(`browser-test: unknown argument ${a}`); process.exit(2); }
}

const PLAYER_NAME = "Zed";

// The test, one row per step. Targets are the game's own buttons and fields, found by object name
// (window.pg.uiTargets() asks the running game where they are), so rows survive layout changes.
//   load / reload                  open the page (again)
//   scene NAME                     wait until the game has entered that scene
//   target NAME                    wait until that button or field is on the screen and usable
//   gone NAME                      wait until it is not
//   tap NAME | tap [fx, fy]        a finger tap on it, or at a fraction of the page
//   key KEY [n]                    press a key (n times)
//   type TEXT                      type text
//   play SECONDS                   let the game run that many seconds of its own time (a slow
//                                  machine draws few frames, and the game advances at most
//                                  0.1 s per frame, so wall-clock waits would cut rounds short)
//   wait MS                        let the page run that long
//   shot NAME                      screenshot to <out>/NAME.png
//   painted NAME                   that button's drawn art is on the screen (its coloured face, not
//                                  just its label over whatever is behind it)
//   fps SECONDS FIGURE             frames per second over that time (into the figures as FIGURE)
//   stored KEY VALUE               the profile in the browser's storage holds that text
//   mark NAME                      the time since the page started loading (into the figures)
const steps = [
  ["load"],
  ["scene", "MainScene"],
  ["mark", "mainSceneMs"],
  ["target", "ConsentYesButton"],
  ["painted", "ConsentYesButton"],
  ["painted", "ConsentNoButton"],
  ["shot", "01-first-launch-consent"],
  ["tap", "ConsentYesButton"],
  ["gone", "ConsentYesButton"],
  ["target", "NameField"],
  ["tap", "NameField"],
  ["play", 0.3],
  ["key", "Backspace", 12],
  ["type", PLAYER_NAME],
  ["play", 0.3],
  ["painted", "ConfirmButton"],
  ["shot", "02-character-selection-named"],
  ["tap", "ConfirmButton"],
  ["gone", "ConfirmButton"],
  ["target", "PlayButton"],
  ["mark", "mainMenuMs"],
  ["play", 1],
  ["painted", "PlayButton"],
  ["shot", "03-main-menu"],
  ["fps", 5, "menuFps"],
  ["stored", "PlayerName", PLAYER_NAME],
  // A fresh profile's carousel stands on Dudur ede Zadir; Rozeri Zirod is the next card.
  ["tap", "NextButton"],
  ["play", 3],
  ["tap", "PlayButton"],
  ["scene", "RozeriZirod"],
  ["play", 4],
  ["shot", "04-round"],
  ["tap", [0.5, 0.6]],
  ["play", 0.15],
  ["shot", "05-round-jump"],
  ["tap", [0.5, 0.6]],
  ["play", 0.7],
  ["tap", [0.5, 0.6]],
  ["fps", 5, "roundFps"],
  ["reload"],
  ["scene", "MainScene"],
  ["target", "PlayButton"],
  ["play", 1],
  ["shot", "06-after-reload"],
  ["stored", "PlayerName", PLAYER_NAME],
  ["gone", "NameField"],
];

function findChromium() {
  if (opts.chromium) return opts.chromium;
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const p = path.join(dir, name);
      try { fs.accessSync(p, fs.constants.X_OK); return p; } catch { /* next */ }
    }
  }
  throw new Error("no chromium found: install it (scripts/web-test does) or pass --chromium");
}

function startServer() {
  const server = spawn("python3", [path.join(here, "serve.py"), "--dir", opts.dir, "--port", "0", "--quiet"],
    { stdio: ["ignore", "pipe", "inherit"] });
  const port = new Promise((resolve, reject) => {
    let seen = "";
    server.stdout.on("data", (d) => {
      seen += String(d);
      const m = /127\.0\.0\.1:(\d+)\//.exec(seen);
      if (m) resolve(Number(m[1]));
    });
    server.on("exit", (code) => reject(new Error(`the page server stopped (${code})`)));
    setTimeout(() => reject(new Error("the page server did not say its port within 30 s")), 30000).unref();
  });
  return { server, port };
}

const failures = [];
const figures = {};
const consoleLines = [];
const fail = (why) => { failures.push(why); console.error(`browser-test: FAIL ${why}`); };

// The longest any one step waits for the game (page loads, scene changes, buttons appearing).
const STEP_TIMEOUT_MS = 120000;
// The most game time one frame advances (the engine's cap on a frame's time step).
const FRAME_CAP_S = 0.1;

// Runs animation frames until the game has advanced `seconds` of its own time, counted the way the
// engine counts it (each frame's time, capped); fails after STEP_TIMEOUT_MS.
async function playFor(page, seconds) {
  const limitMs = STEP_TIMEOUT_MS - 10000;
  const got = await page.evaluate((need, cap, limit) => new Promise((resolve) => {
    let game = 0, frames = 0, last = null;
    const start = performance.now();
    const tick = (t) => {
      if (last !== null) { game += Math.min((t - last) / 1000, cap); ++frames; }
      last = t;
      if (game >= need || t - start > limit) resolve({ game, frames, ms: t - start });
      else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }), seconds, FRAME_CAP_S, limitMs);
  if (got.game < seconds)
    throw new Error(`the game ran only ${got.game.toFixed(2)} of ${seconds} s of its time in ${Math.round(got.ms / 1000)} s (${got.frames} frames)`);
}

async function until(page, what, fn, arg, timeoutMs = STEP_TIMEOUT_MS) {
  try {
    await page.waitForFunction(fn, { timeout: timeoutMs, polling: 100 }, arg);
  } catch {
    throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
  }
}

function nextFrames(page, n) {
  return page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const tick = () => (--left <= 0 ? resolve() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), n);
}

async function targetCentre(page, name) {
  await until(page, `${name} on the screen`, (n) => window.pg && window.pg.uiTargets().some((t) => t.name === n && t.interactable && t.w > 0), name);
  const t = await page.evaluate((n) => window.pg.uiTargets().filter((x) => x.name === n && x.interactable).pop(), name);
  return [t.x + t.w / 2, t.y + t.h / 2];
}

// A button's face is a saturated colour (green, blue, pink); what lies behind one (cream panels,
// its white label, the navy outline) is not. A button whose art is missing shows only its label.
const MIN_PAINTED_SHARE = 0.4;
async function paintedShare(page, name) {
  await targetCentre(page, name);
  const t = await page.evaluate((n) => window.pg.uiTargets().filter((x) => x.name === n && x.interactable).pop(), name);
  const clip = { x: t.x + t.w * 0.1, y: t.y + t.h * 0.1, width: t.w * 0.8, height: t.h * 0.8 };
  const png = await page.screenshot({ clip, encoding: "base64" });
  // The page decodes its own screenshot: no image library needed here.
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let coloured = 0;
    for (let i = 0; i < px.length; i += 4) {
      const hi = Math.max(px[i], px[i + 1], px[i + 2]), lo = Math.min(px[i], px[i + 1], px[i + 2]);
      if (hi - lo > 70) ++coloured;
    }
    return coloured / (px.length / 4);
  }, png);
}

async function main() {
  fs.mkdirSync(opts.out, { recursive: true });
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "pg-browser-test-"));
  const { server, port } = startServer();
  const url = `http://127.0.0.1:${await port}/`;
  // One step of the table above.
  const runStep = async (page, op, a, b) => {
    switch (op) {
      case "load":
      case "reload":
        if (op === "load") await page.goto(url, { waitUntil: "load" });
        else await page.reload({ waitUntil: "load" });
        await until(page, "the first frame", () => window.pg && window.pg.firstFrameMs !== null, undefined);
        figures[op === "load" ? "firstFrameMs" : "firstFrameAfterReloadMs"] = Math.round(await page.evaluate(() => window.pg.firstFrameMs));
        break;
      case "scene":
        await until(page, `scene ${a}`, (n) => window.pg.scenes.some((s) => s.name === n), a);
        break;
      case "target":
        await targetCentre(page, a);
        break;
      case "gone":
        await until(page, `${a} to leave the screen`, (n) => !window.pg.uiTargets().some((t) => t.name === n && t.interactable), a);
        break;
      case "tap": {
        const vp = page.viewport();
        const [x, y] = Array.isArray(a) ? [a[0] * vp.width, a[1] * vp.height] : await targetCentre(page, a);
        // The finger stays down until the game has run two frames with it (a press and release
        // inside one frame is no tap a player makes, and a loaded machine draws slowly).
        await page.touchscreen.touchStart(x, y);
        await nextFrames(page, 2);
        await page.touchscreen.touchEnd();
        await nextFrames(page, 1);
        break;
      }
      case "key":
        for (let i = 0; i < (b || 1); ++i) {
          await page.keyboard.down(a);
          await nextFrames(page, 1);
          await page.keyboard.up(a);
          await nextFrames(page, 1);
        }
        break;
      case "type":
        for (const ch of a) {
          await page.keyboard.type(ch);
          await nextFrames(page, 1);
        }
        break;
      case "play":
        await playFor(page, a);
        break;
      case "wait":
        await new Promise((r) => setTimeout(r, a));
        break;
      case "shot":
        await page.screenshot({ path: path.join(opts.out, `${a}.png`) });
        break;
      case "painted": {
        const share = await paintedShare(page, a);
        if (share < MIN_PAINTED_SHARE)
          throw new Error(`${a} shows no drawn face: ${Math.round(share * 100)}% of it is coloured (at least ${MIN_PAINTED_SHARE * 100}% expected)`);
        figures[`painted${a}`] = Math.round(share * 100) / 100;
        break;
      }
      case "fps":
        figures[b] = await page.evaluate((seconds) => new Promise((resolve) => {
          let frames = 0;
          const start = performance.now();
          const tick = (t) => {
            ++frames;
            if (t - start < seconds * 1000) requestAnimationFrame(tick);
            else resolve(Math.round((frames / ((t - start) / 1000)) * 10) / 10);
          };
          requestAnimationFrame(tick);
        }), a);
        break;
      case "stored": {
        const got = await page.evaluate((k) => localStorage.getItem("partygame.prefs/" + k), a);
        if (got !== "s" + b) throw new Error(`the browser's storage holds ${JSON.stringify(got)} under ${a}, not the text ${JSON.stringify(b)}`);
        break;
      }
      case "mark":
        figures[a] = Math.round(await page.evaluate(() => performance.now()));
        break;
      default:
        throw new Error(`unknown step ${op}`);
    }
  };
  const args = [
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir, args, timeout: STEP_TIMEOUT_MS, protocolTimeout: STEP_TIMEOUT_MS,
  });
  const started = Date.now();
  let step = "starting the browser";
  // The whole run is bounded: past the limit the current step fails (with its screenshot).
  let overTime;
  const deadline = new Promise((_, reject) => {
    overTime = setTimeout(() => reject(new Error(`the whole test ran past its limit of ${opts.timeLimit} s`)), opts.timeLimit * 1000);
  });
  deadline.catch(() => {});  // seen by the step it interrupts
  try {
    const page = await browser.newPage();
    page.setDefaultTimeout(STEP_TIMEOUT_MS);
    page.setDefaultNavigationTimeout(STEP_TIMEOUT_MS);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    page.on("console", (m) => {
      const line = `[${m.type()}] ${m.text()}`;
      consoleLines.push(line);
      if (m.type() === "error") fail(`console error: ${m.text()}`);
    });
    page.on("pageerror", (e) => fail(`page error: ${e.message}`));
    page.on("requestfailed", (r) => fail(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    page.on("response", (r) => { if (r.status() >= 400) fail(`HTTP ${r.status()} for ${r.url()}`); });

    for (const [index, [op, a, b]] of steps.entries()) {
      const label = [op, a, b].filter((x) => x !== undefined).map((x) => JSON.stringify(x)).join(" ");
      step = `step ${index + 1} (${label})`;
      const t0 = Date.now();
      await Promise.race([deadline, runStep(page, op, a, b)]);
      console.log(`browser-test: ok  ${label} (${Date.now() - t0} ms)`);
    }
    step = "the end of the run";
    figures.gameErrors = await page.evaluate(() => window.pg.errors.length);
  } catch (e) {
    fail(`at ${step}: ${e.message}`);
    const shot = path.join(opts.out, "failed.png");
    try {
      const page = (await browser.pages()).pop();
      await page.screenshot({ path: shot });
      console.error(`browser-test: the screen when it failed: ${shot}`);
      const state = await page.evaluate(() => ({ scenes: window.pg.scenes, targets: window.pg.uiTargets() }));
      fs.writeFileSync(path.join(opts.out, "failed-state.json"), JSON.stringify(state, null, 2) + "\n");
    } catch { /* the page is gone */ }
  } finally {
    clearTimeout(overTime);
    figures.totalMs = Date.now() - started;
    fs.writeFileSync(path.join(opts.out, "console.log"), consoleLines.join("\n") + "\n");
    fs.writeFileSync(path.join(opts.out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
    await browser.close();
    server.kill();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }

  // What a player downloads: the page's files as the server sends them (gzip, level 6).
  let raw = 0, gz = 0;
  for (const f of ["index.html", "index.js", "index.wasm", "index.data"]) {
    const bytes = fs.readFileSync(path.join(opts.dir, f));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 6 }).length;
  }
  figures.downloadBytes = raw;
  figures.downloadGzipBytes = gz;
  fs.writeFileSync(path.join(opts.out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log(`browser-test: figures ${JSON.stringify(figures)}`);
  if (failures.length) {
    console.error(`browser-test: ${failures.length} failure(s); screenshots and the console in ${opts.out}`);
    process.exit(1);
  }
  console.log(`browser-test: passed; screenshots in ${opts.out}`);
}

main().catch((e) => { console.error(`browser-test: ${e.stack || e}`); process.exit(1); });
