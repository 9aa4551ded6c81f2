// The web build in a real browser: headless Chromium as a phone (390 × 844 CSS pixels at a device
// pixel ratio of 3, touch), the page served by ./web.sh --serve. Plays the tutorial and a few moves
// with touch drags read off the page's debug hook, reloads and checks the game resumed, opens the
// second-chance dialog and the no-storage path, and saves screenshots of what a player sees.
//   node tests/web/browser_test.mjs URL SCREENSHOT_FOLDER
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { Browser, sleep } from "./cdp.mjs";

const [baseUrl, shotFolder] = process.argv.slice(2);
if (!baseUrl || !shotFolder) {
  console.error("usage: node browser_test.mjs URL SCREENSHOT_FOLDER");
  process.exit(2);
}
mkdirSync(shotFolder, { recursive: true });

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
const LOAD_MS = 60000;
const MOVE_MS = 20000;

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name}`);
  } catch (error) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${error.message}`);
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

const board = (page) => page.evaluate("window.slidefallDebug && window.slidefallDebug.board()");
const atRest = "(() => { const b = window.slidefallDebug && window.slidefallDebug.board(); " +
  "return b && b.canMove ? b : null; })()";
const settled = atRest.replace("b && b.canMove", "b && b.canMove && window.slidefallDebug.store().pending === 0");

async function open(page, query) {
  await page.send("Page.navigate", { url: baseUrl + query });
  await page.waitFor("window.slidefallDebug && window.slidefallDebug.page.firstFrameMs > 0",
                     LOAD_MS, "the first frame");
}

async function shoot(page, name) {
  writeFileSync(join(shotFolder, name), await page.screenshot());
}

// One finger down on the block's view, four moves to its new column, up; every step a frame apart,
// so that the game's once-a-frame touch loop sees each of them.
async function drag(page, block, columns, columnPixels) {
  const start = { x: block.x, y: block.y, id: 0 };
  const nextFrame = () => page.evaluate("window.slidefallDebug.nextFrame()");
  await page.touch("touchStart", [start]);
  await nextFrame();
  for (let step = 1; step <= 4; ++step) {
    await page.touch("touchMove", [{ ...start, x: block.x + (columns * columnPixels * step) / 4 }]);
    await nextFrame();
  }
  await page.touch("touchEnd", []);
  await nextFrame();
}

// Plays the move the page suggests (the tutorial's step, else the hint), or any block one column
// into a free cell; returns the board at rest after it.
async function playOneMove(page) {
  const before = await page.waitFor(atRest, MOVE_MS, "the board at rest");
  let move = before.next;
  if (!move) {
    const taken = new Set();
    for (const b of before.blocks) for (let i = 0; i < b.length; ++i) taken.add(b.pos + i);
    const free = (cell, row) => cell >= row * 8 && cell < row * 8 + 8 && !taken.has(cell);
    for (const b of before.blocks) {
      const row = Math.floor(b.pos / 8);
      if (free(b.pos + b.length, row)) move = { pos: b.pos, columns: 1 };
      else if (free(b.pos - 1, row)) move = { pos: b.pos, columns: -1 };
      if (move) break;
    }
  }
  expect(move, "no move to play");
  const block = before.blocks.find((b) => b.pos === move.pos);
  expect(block && block.x !== undefined, `no block view at cell ${move.pos}`);
  await drag(page, block, move.columns, before.columnPixels);
  try {
    const after = await page.waitFor(
      `(() => { const b = window.slidefallDebug.board(); ` +
        `return b && b.canMove && b.moves === ${before.moves + 1} ? b : null; })()`,
      MOVE_MS, `move ${before.moves + 1} (cell ${move.pos} by ${move.columns}) to be taken`);
    return { before, move, after };
  } catch (error) {
    await shoot(page, `failed-move-${before.moves + 1}.png`);
    throw error;
  }
}

const shape = (b) => ({ score: b.score, moves: b.moves, blocks: b.blocks.map(
  (block) => [block.pos, block.length, block.color]) });

const browser = Browser.launch();
try {
  const page = await browser.newPage();
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", PHONE);
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

  let timings = null;
  await check("a first visit boots into the tutorial with a board", async () => {
    await open(page, "?seed=7");
    const first = await page.waitFor(atRest, LOAD_MS, "the tutorial board");
    expect(first.inTutorial, "a fresh profile did not start the tutorial");
    expect(first.blocks.length > 0, "the board has no blocks");
    expect(await page.evaluate("window.slidefallDebug.store().persistent"),
           "the browser's storage was not used");
    timings = await page.evaluate("window.slidefallDebug.page");
    await sleep(1500);  // the tutorial's hand and tip fade in
    await shoot(page, "01-tutorial.png");
  });

  await check("a touch drag moves the block, scores and is stored", async () => {
    const { before, after } = await playOneMove(page);
    expect(after.moves === before.moves + 1, "the drag was not taken as a move");
    expect(JSON.stringify(shape(after).blocks) !== JSON.stringify(shape(before).blocks),
           "the board did not change");
    const audio = await page.evaluate(
      "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
    expect(audio === "running", `sound is ${audio} after the first touch`);
  });

  let beforeReload = null;
  let frames = null;
  await check("the tutorial and a few moves play through to a mid-game board", async () => {
    // The rest of the tutorial, then a few moves of the game itself.
    for (let i = 0; i < 10; ++i) {
      const { after } = await playOneMove(page);
      if (!after.inTutorial && after.moves >= 7) break;
    }
    const now = await page.waitFor(settled, MOVE_MS, "the board at rest and stored");
    expect(!now.inTutorial, "the tutorial never ended");
    beforeReload = shape(now);
    await shoot(page, "02-mid-game.png");
    frames = await page.evaluate("window.slidefallDebug.frames()");
  });

  await check("a reload resumes the same board and score", async () => {
    expect(beforeReload, "no game to resume");
    await page.send("Page.reload");
    await sleep(500);
    await page.waitFor("window.slidefallDebug && window.slidefallDebug.page.firstFrameMs > 0",
                       LOAD_MS, "the first frame after the reload");
    const resumed = shape(await page.waitFor(atRest, LOAD_MS, "the resumed board"));
    expect(JSON.stringify(resumed) === JSON.stringify(beforeReload),
           `resumed ${JSON.stringify(resumed)}, left ${JSON.stringify(beforeReload)}`);
  });

  await check("the page's frame counter counted the game's frames", async () => {
    expect(frames && frames.frames > 60, `only ${frames && frames.frames} frames counted`);
    expect(frames.interval_p50_ms > 0, "no time between frames measured");
  });

  await check("the second-chance dialog shows", async () => {
    await open(page, "?seed=7&show-dialog=SecondChanceDialog");
    await sleep(2000);  // the dialog's entrance
    await shoot(page, "03-second-chance.png");
    const errors = page.console.filter((line) => /no dialog|cannot run/.test(line));
    expect(errors.length === 0, errors.join("; "));
  });

  await check("a browser without storage plays from memory and says so", async () => {
    await open(page, "?seed=7&nostore");
    const notice = await page.evaluate("window.slidefallDebug.page.notice");
    expect(/keeps no saves/.test(notice), `no notice shown (${notice})`);
    await shoot(page, "04-no-storage.png");
    const played = await page.waitFor(atRest, LOAD_MS, "the board without storage");
    expect(played.blocks.length > 0, "no board without storage");
    expect(!(await page.evaluate("window.slidefallDebug.store().persistent")),
           "the store claims to be persistent");
  });

  if (timings) {
    console.log(`web: first frame ${timings.firstFrameMs.toFixed(0)} ms after navigation, ` +
                `game scene built at ${timings.gameMs.toFixed(0)} ms`);
  }
  if (frames) {
    console.log(`web: over ${frames.frames} frames: work p50 ${frames.work_p50_ms.toFixed(2)} ms, ` +
                `p99 ${frames.work_p99_ms.toFixed(2)} ms; frame to frame p50 ` +
                `${frames.interval_p50_ms.toFixed(2)} ms, p99 ${frames.interval_p99_ms.toFixed(2)} ms`);
  }
  const failedConsole = page.console.filter((line) => /exception|Aborted/.test(line));
  if (failedConsole.length) console.log("page errors:\n  " + failedConsole.join("\n  "));
} finally {
  await browser.close();
}

const failed = results.filter((result) => !result.ok).length;
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
