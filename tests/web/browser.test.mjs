// The browser build in Debian's headless chromium, driven over the DevTools protocol: the page
// loads, the home screen draws what the desktop build draws, level 1 is won with real touches
// on the canvas, the record survives a reload, and the console stays free of errors.
//
// The touches come from the desktop build: `unjam script --touches` plays level1.script on the
// same 1080 x 1920 pixel screen (a 540 x 960 page at device pixel ratio 2) and prints where
// each touch went, and the page gets the same touches after the same running time.
//
//   node --test tests/web/            (after ./unjam.sh web-build and the test build)
// Settings: UNJAM_WEB_DIR (build-web), UNJAM_NATIVE (build-test/app/unjam), UNJAM_CHROMIUM
// (chromium on PATH).
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {after, before, test} from "node:test";
import {fileURLToPath} from "node:url";

import {chromium} from "playwright-core";

import {serve} from "../../tools/web/serve.mjs";
import {chromiumArgs, findChromium} from "./chromium.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const webDir = resolve(process.env.UNJAM_WEB_DIR || join(root, "build-web"));
const native = resolve(process.env.UNJAM_NATIVE || join(root, "build-test/app/unjam"));

const VIEW = {width: 540, height: 960, ratio: 2};  // the game's 1080 x 1920 pixels
const PAGE_LIMIT_MS = 60000;

// The desktop build plays the script: its events, its touches (game seconds, page points) and
// the screenshots the script asked for.
function playNatively(dataDir, shots) {
  let script = readFileSync(join(here, "level1.script"), "utf8");
  for (const [name, file] of Object.entries(shots)) script = script.replaceAll(`{${name}}`, file);
  const scriptFile = join(dataDir, "level1.script");
  writeFileSync(scriptFile, script);
  const out = execFileSync(native, ["script", scriptFile, "--touches", "--data-dir", dataDir],
                           {encoding: "utf8", cwd: root});
  const events = out.trim().split("\n").map((line) => JSON.parse(line));
  const touches = events.filter((e) => e.event === "Touch").map((e) => ({
    time: e.realTime,
    x: e.x / VIEW.ratio,
    y: VIEW.height - e.y / VIEW.ratio,  // the game's origin is bottom-left
  }));
  return {events, touches};
}

let server, browser, baseUrl, work;
const consoleErrors = [];

before(async () => {
  work = mkdtempSync(join(tmpdir(), "unjam-web-"));
  server = await serve({dir: webDir, host: "127.0.0.1", port: 0});
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({executablePath: findChromium(), headless: true,
                                   args: chromiumArgs()});
});

after(async () => {
  await browser?.close();
  server?.close();
  if (work) rmSync(work, {recursive: true, force: true});
});

function watch(page) {
  page.on("console", (m) => { if (m.type() === "error") consoleErrors.push(m.text()); });
  page.on("pageerror", (e) => consoleErrors.push(`uncaught: ${e.message}`));
  page.on("response", (r) => { if (r.status() >= 400) consoleErrors.push(`${r.status()} ${r.url()}`); });
}

async function openGame(page) {
  await page.goto(baseUrl);
  await page.waitForFunction(() => window.unjamFirstFrameMs !== undefined, null,
                             {timeout: PAGE_LIMIT_MS});
  return page.evaluate(() => window.unjamFirstFrameMs);
}

// Until the game has run that long: the sum of its frame steps, as the desktop's script counts.
async function waitForRunTime(page, seconds) {
  await page.waitForFunction((s) => window.unjamRunSeconds() >= s, seconds,
                             {timeout: PAGE_LIMIT_MS, polling: 10});
}

// How far two pictures are apart: the share of pixels, on a 270 x 480 reduction, whose colour
// differs by more than a fifth of the range in some channel. Drawn in the page, which decodes
// PNG itself.
async function difference(page, pngA, pngB) {
  return page.evaluate(async ([a, b]) => {
    const w = 270, h = 480;
    async function pixels(base64) {
      const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(w, h);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0, w, h);
      return context.getImageData(0, 0, w, h).data;
    }
    const [pa, pb] = [await pixels(a), await pixels(b)];
    let differing = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]),
                         Math.abs(pa[i + 2] - pb[i + 2]));
      if (d > 51) ++differing;
    }
    return differing / (w * h);
  }, [pngA.toString("base64"), pngB.toString("base64")]);
}

test("level 1 in the browser: home, real touches, the win, the record after a reload", async () => {
  const nativeData = join(work, "native");
  const shots = {home: join(work, "native-home-1.png")};
  execFileSync("mkdir", ["-p", nativeData]);
  const plan = playNatively(nativeData, shots);
  assert.ok(plan.events.some((e) => e.event === "MapWon"), "the desktop build wins the script");
  assert.ok(plan.touches.length >= 5, "the script touches the screen");
  // The home screen as the desktop build shows it with level 1 done.
  const after = join(work, "native-home-2.png");
  writeFileSync(join(work, "home.script"), `wait 3\nscreenshot ${after}\n`);
  execFileSync(native, ["script", join(work, "home.script"), "--data-dir", nativeData], {cwd: root});

  const context = await browser.newContext({
    viewport: {width: VIEW.width, height: VIEW.height}, deviceScaleFactor: VIEW.ratio,
    isMobile: true, hasTouch: true});
  const page = await context.newPage();
  watch(page);
  const firstFrameMs = await openGame(page);
  console.log(`# first frame ${firstFrameMs.toFixed(0)} ms after navigation`);

  const nativeHome1 = readFileSync(shots.home);
  const nativeHome2 = readFileSync(after);
  await waitForRunTime(page, 3);
  const home1 = await page.screenshot();
  const sameHome = await difference(page, home1, nativeHome1);
  const otherHome = await difference(page, home1, nativeHome2);
  console.log(`# home screen: ${(100 * sameHome).toFixed(2)}% off the desktop's, ` +
              `${(100 * otherHome).toFixed(2)}% off the desktop's after level 1`);
  assert.ok(sameHome < 0.03, "the page draws the home screen the desktop draws");
  assert.ok(otherHome > 2 * sameHome, "the two home screens are told apart");

  const shotsDir = process.env.UNJAM_WEB_SHOTS;  // set: what the page showed at each touch
  for (const [i, touch] of plan.touches.entries()) {
    await waitForRunTime(page, touch.time);
    if (shotsDir) await page.screenshot({path: join(shotsDir, `touch-${i}.png`)});
    await page.touchscreen.tap(touch.x, touch.y);
  }
  await waitForRunTime(page, plan.touches.at(-1).time + 3);
  const syncs = await page.evaluate(() => window.unjamStorageSyncs || 0);
  assert.ok(syncs > 0, "the saves reached IndexedDB");

  await page.reload();
  await page.waitForFunction(() => window.unjamFirstFrameMs !== undefined, null,
                             {timeout: PAGE_LIMIT_MS});
  await waitForRunTime(page, 3);
  const home2 = await page.screenshot();
  if (shotsDir) writeFileSync(join(shotsDir, "reloaded.png"), home2);
  const wonHome = await difference(page, home2, nativeHome2);
  console.log(`# home after the reload: ${(100 * wonHome).toFixed(2)}% off the desktop's`);
  assert.ok(wonHome < 0.03, "after a reload the home screen shows level 1 done");
  await context.close();

  assert.deepEqual(consoleErrors, [], "no errors in the console");
});

// Loads one of the build's test programs (build-web/tests/NAME.html); its exit code and lines.
async function runProgram(name, {watchConsole = true} = {}) {
  const page = await browser.newPage();
  if (watchConsole) watch(page);
  await page.goto(`${baseUrl}tests/${name}.html`);
  await page.waitForFunction(() => window.programExit !== undefined, null, {timeout: PAGE_LIMIT_MS});
  const result = await page.evaluate(() => [window.programExit, window.programLines]);
  await page.close();
  return result;
}

test("the cipher vectors give the desktop's bytes in the browser build", async () => {
  const [code, lines] = await runProgram("cipher");
  console.log(`# cipher vectors: ${lines.at(-1)}`);
  assert.deepEqual(lines.filter((line) => line.startsWith("FAIL")), []);
  assert.match(lines.at(-1), /^[1-9]\d* passed, 0 failed$/);
  assert.equal(code, 0);
  assert.deepEqual(consoleErrors, [], "no errors in the console");
});

test("web requests through the page's fetch answer as the desktop's curl worker does", async () => {
  // The failures asked for are in the console too, so this page's console is not watched.
  const [code, lines] = await runProgram("fetch", {watchConsole: false});
  console.log(`# web requests: ${lines.at(-1)}`);
  assert.deepEqual(lines.filter((line) => line.includes("FAIL")), []);
  assert.match(lines.at(-1), /^4 passed, 0 failed$/);
  assert.equal(code, 0);
});
