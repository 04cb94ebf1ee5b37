// Debian's Chromium driven by puppeteer-core: headless, WebGL drawn by
// SwiftShader (through ANGLE: --use-gl=swiftshader gives a blank canvas),
// and none of the browser's own network traffic, which this machine refuses.
import puppeteer from 'puppeteer-core';
export { PredefinedNetworkConditions } from 'puppeteer-core'; // for the benchmark's slow network
import { PNG } from 'pngjs';

// `extraArgs`: more switches, such as those that free the animation frames
// from the display's 60 Hz.
export function launchChromium(extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', // CI runs as root, where Chromium's sandbox cannot start
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run', '--disable-features=Translate,MediaRouter',
      ...extraArgs,
    ],
  });
}

export const pause = (millis) => new Promise((done) => setTimeout(done, millis));

// Asks `condition` (which may be async) every `everyMillis` until it gives
// something truthy, and returns that. A busy machine may take long, so
// deadlines are generous; past `deadlineMillis` this throws, naming what
// was awaited: `what`, or what `what()` says then, which can tell what was
// last seen. A probe that hangs fails at the deadline too.
export async function waitFor(condition, deadlineMillis, what, everyMillis = 25) {
  const deadline = Date.now() + deadlineMillis;
  const late = Symbol('late');
  for (;;) {
    let timer;
    const tooLate = new Promise((done) => {
      timer = setTimeout(() => done(late), Math.max(0, deadline - Date.now()));
    });
    const seen = await Promise.race([condition(), tooLate]).finally(() => clearTimeout(timer));
    if (seen && seen !== late)
      return seen;
    if (seen === late || Date.now() >= deadline) {
      const awaited = typeof what === 'function' ? what() : what;
      throw new Error(`waited ${deadlineMillis / 1000} s in vain for ${awaited}`);
    }
    await pause(everyMillis);
  }
}

// A finger's tap at (x, y) CSS pixels, held `heldMillis` as the screen
// times it: the touches carry their own timestamps, which the page's events
// keep, so a busy machine that delivers the lift late does not make the tap
// a long press (puppeteer's own tap times it by when it arrives).
export async function tapAt(page, x, y, heldMillis = 80) {
  const cdp = await page.createCDPSession();
  const down = Date.now() / 1000; // the touch's own timestamp, not a wait
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }], timestamp: down });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [], timestamp: down + heldMillis / 1000 });
  await cdp.detach();
}

// The middle of an element, to tap.
export async function tapElement(page, element) {
  const box = await element.boundingBox();
  await tapAt(page, box.x + box.width / 2, box.y + box.height / 2);
}

export const noticeOf = (page) => page.$eval('#notice', (element) => element.textContent);

// Once the page says the game is in `state` (document.body.dataset.game);
// a game that failed instead is told at once, with what the page says.
export async function gameSays(page, state, deadlineMillis) {
  let seen;
  await waitFor(async () => {
    seen = await page.evaluate(() => document.body.dataset.game);
    if (seen === 'failed' && state !== 'failed')
      throw new Error(`the game failed, waiting to be ${state}: "${await noticeOf(page)}"`);
    return seen === state;
  }, deadlineMillis, () => `the page to say the game is ${state} (it says ${seen})`);
}

// The game's own frames shown so far, held ones (as while paused) too, as
// the game counts them for the page.
const framesShown = (page) => page.evaluate(() => (window.Module && window.Module.framesShown) || 0);

// Once the game has shown `count` more frames of its own.
export async function gameFrames(page, count, deadlineMillis = 10_000) {
  const from = await framesShown(page);
  let now = from;
  await waitFor(async () => (now = await framesShown(page)) - from >= count, deadlineMillis,
    () => `${count} more game frames (${now - from} came)`);
}

// The canvas as shown, one screen pixel per game pixel at scale 1: a PNG
// of the page's own rendering, decoded.
export async function canvasPixels(page) {
  const canvas = await page.$('#canvas');
  return PNG.sync.read(Buffer.from(await canvas.screenshot({ type: 'png' })));
}

// The canvas as shown, in the screen's pixels.
export async function canvasScreenPixels(page) {
  const canvas = await page.$('#canvas');
  return PNG.sync.read(Buffer.from(await canvas.screenshot({ type: 'png' })));
}

// The game's picture read back from the canvas at any scale: each game
// pixel's colour where its centre falls on the screen.
export async function gamePicture(page) {
  const shown = await canvasScreenPixels(page);
  const scale = shown.width / 768;
  const picture = { width: 768, height: 768, data: Buffer.alloc(768 * 768 * 4) };
  for (let y = 0; y < 768; ++y)
    for (let x = 0; x < 768; ++x) {
      const from = (Math.floor((y + 0.5) * scale) * shown.width + Math.floor((x + 0.5) * scale)) * 4;
      shown.data.copy(picture.data, (y * 768 + x) * 4, from, from + 4);
    }
  return picture;
}

export function pixelAt(picture, x, y) {
  const at = (y * picture.width + x) * 4;
  return [picture.data[at], picture.data[at + 1], picture.data[at + 2]];
}

const lit = (pixel) => pixel.some((channel) => channel > 40);

// The lit pixels of rows `top` to `bottom` (not included).
export function litIn(picture, top, bottom) {
  const found = [];
  for (let y = top; y < bottom; ++y)
    for (let x = 0; x < picture.width; ++x)
      if (lit(pixelAt(picture, x, y)))
        found.push({ x, y });
  return found;
}

// The paddle's left edge: the first lit pixel of a row through its middle;
// -1 when none is.
const paddleRow = 708;
export function paddleLeft(picture) {
  for (let x = 0; x < picture.width; ++x)
    if (lit(pixelAt(picture, x, paddleRow)))
      return x;
  return -1;
}

// Once the canvas shows the paddle's left edge at `left` game pixels (scale
// 1): the pointer the page was last given has been followed. That holds off
// through the serve pause, in which the paddle waits.
export async function paddleAt(page, left, deadlineMillis, why) {
  let drawn;
  await waitFor(async () => (drawn = paddleLeft(await canvasPixels(page))) === left, deadlineMillis,
    () => `the paddle's left edge at ${left} ${why} (it was last at ${drawn})`);
}
