// The browser build on a phone, as Chromium emulates one (390 x 844 CSS
// pixels, 3 screen pixels each, touch, and turned sideways): the fit, a
// finger's steering and taps, the pause button, a gamepad through the
// page's Gamepad API, the manifest, and a start with no network from the
// service worker.
//
//   node tests/web/phone_test.mjs SITE FIRST_FRAME_PNG
//
// SITE is build-web/site; FIRST_FRAME_PNG is level 1's first frame as the
// desktop program draws it (make_pictures DIR first-frame). Every check runs;
// the process fails if any did, and if any page logged an error.
import { readFileSync } from 'node:fs';
import { PNG } from 'pngjs';
import { serveFolder } from '../../web/serve.mjs';
import { check, expect, failures } from './checks.mjs';
import {
  launchChromium, canvasScreenPixels, gameFrames, gamePicture, gameSays, litIn, paddleLeft, pixelAt,
  tapAt, tapElement, waitFor,
} from './chromium.mjs';

const [site, firstFramePng] = process.argv.slice(2);
if (!firstFramePng) {
  console.error('usage: node tests/web/phone_test.mjs SITE FIRST_FRAME_PNG');
  process.exit(2);
}
const desktopFirstFrame = PNG.sync.read(readFileSync(firstFramePng));

const server = await serveFolder({ '/': site });
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
const pageErrors = [];

const upright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sideways = { ...upright, width: 844, height: 390, isLandscape: true };

const startMillis = 60_000; // the page loaded and the game started, on a busy machine
const soonMillis = 5_000; // for what the game does within a frame or two
const serveFrames = 160; // the serve pause is 2.5 s: 150 frames, in which the paddle waits

function watchForErrors(page, where) {
  page.on('console', (message) => {
    if (message.type() === 'error')
      pageErrors.push(`${where}: ${message.text()}`);
  });
  page.on('pageerror', (error) => pageErrors.push(`${where}: ${error.message}`));
}

async function openPhone({ viewport = upright, context = browser, beforeStart = null, url = address } = {}) {
  const page = await context.newPage();
  watchForErrors(page, url);
  await page.setViewport(viewport);
  if (beforeStart)
    await page.evaluateOnNewDocument(beforeStart);
  await page.goto(url);
  await gameSays(page, 'playing', startMillis);
  return page;
}

// The canvas's box and size in screen pixels, and the page's overflow.
const fitOf = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  return {
    left: box.left, right: box.right, top: box.top, bottom: box.bottom, width: box.width,
    height: box.height, pixels: canvas.width, viewWidth: document.documentElement.clientWidth,
    viewHeight: window.innerHeight, scrollWidth: document.documentElement.scrollWidth,
  };
});

const sameColour = (a, b, tolerance) => a.every((channel, i) => Math.abs(channel - b[i]) <= tolerance);

// How the canvas shows the desktop's first frame at a fractional scale. Each
// screen pixel must be its game pixel's colour, or a mix of it and the one
// across the nearest seam (nothing else: no stray colours, the picture the
// right way up). Of the screen pixels over game pixels unlike a neighbour,
// the share in their game pixel's exact colour tells sharp from blurred:
// plain bilinear filtering at 1.5 leaves almost none exact.
function sharpnessAgainstDesktop(shown) {
  const scale = shown.width / 768;
  let stray = null, edges = 0, exact = 0;
  for (let sy = 0; sy < shown.height; ++sy)
    for (let sx = 0; sx < shown.width; ++sx) {
      const fx = (sx + 0.5) / scale, fy = (sy + 0.5) / scale;
      const gx = Math.floor(fx), gy = Math.floor(fy);
      // The neighbour across the nearest seam, each way.
      const nx = Math.min(767, Math.max(0, fx - gx < 0.5 ? gx - 1 : gx + 1));
      const ny = Math.min(767, Math.max(0, fy - gy < 0.5 ? gy - 1 : gy + 1));
      const own = pixelAt(desktopFirstFrame, gx, gy);
      const around = [own, pixelAt(desktopFirstFrame, nx, gy), pixelAt(desktopFirstFrame, gx, ny),
        pixelAt(desktopFirstFrame, nx, ny)];
      const pixel = pixelAt(shown, sx, sy);
      const within = pixel.every((channel, i) => channel >= Math.min(...around.map((c) => c[i])) - 2
        && channel <= Math.max(...around.map((c) => c[i])) + 2);
      if (!within && !stray)
        stray = `screen (${sx}, ${sy}) is ${pixel}, over game pixel (${gx}, ${gy}) of ${own}`;
      if (around.some((colour) => !sameColour(colour, own, 0))) {
        ++edges;
        exact += sameColour(pixel, own, 1) ? 1 : 0;
      }
    }
  return { stray, exactShare: exact / edges };
}

await check('the field fills a phone upright and turned sideways, sharp, with nothing to scroll sideways', async () => {
  // Loaded a few times, as the fit once depended on what came first.
  for (let load = 0; load < 3; ++load) {
    const page = await openPhone();
    const fit = await fitOf(page);
    expect(fit.left >= 0 && fit.right <= fit.viewWidth + 0.5 && fit.scrollWidth <= fit.viewWidth,
      `load ${load + 1}: the canvas spans x ${fit.left} to ${fit.right} of ${fit.viewWidth} (the page ${fit.scrollWidth} wide)`);
    expect(fit.width >= 0.9 * fit.viewWidth,
      `load ${load + 1}: the canvas is ${fit.width} of the ${fit.viewWidth} pixels' width`);
    expect(Math.abs(fit.pixels - fit.width * upright.deviceScaleFactor) <= 1,
      `the canvas holds ${fit.pixels} pixels across for ${fit.width * 3} on the screen`);
    if (load === 0) {
      await gameFrames(page, 2);
      const { stray, exactShare } = sharpnessAgainstDesktop(await canvasScreenPixels(page));
      expect(!stray, `a stray colour: ${stray}`);
      expect(exactShare > 0.5, `only ${(exactShare * 100).toFixed(1)} % of the pixels along edges are exact: blurred`);
      console.log(`      upright: ${fit.pixels} screen pixels across, ${(exactShare * 100).toFixed(1)} % of edge pixels exact`);
      // Turned: the field as tall as the screen allows, and drawn again at once.
      await page.setViewport(sideways);
      // The page hears of the turn a moment after the screen turned.
      let turned;
      await waitFor(async () => {
        turned = await fitOf(page);
        return turned.viewWidth === sideways.width && turned.height >= 0.85 * turned.viewHeight
          && turned.top >= 0 && turned.bottom <= turned.viewHeight + 0.5 && turned.scrollWidth <= turned.viewWidth;
      }, soonMillis, () => `the canvas to take 85 % of the height turned sideways, all of it on the screen `
        + `(it spans y ${turned.top} to ${turned.bottom} of ${turned.viewHeight}, the page ${turned.scrollWidth} wide)`);
      await gameFrames(page, 2);
      const sidewaysPicture = sharpnessAgainstDesktop(await canvasScreenPixels(page));
      expect(!sidewaysPicture.stray, `turned sideways, a stray colour: ${sidewaysPicture.stray}`);
    }
    await page.close();
  }
});

// The thumb's room: below the field upright.
async function thumbPoint(page, x) {
  const fit = await fitOf(page);
  return { x, y: Math.min(fit.viewHeight - 20, fit.bottom + 150) };
}

// The paddle's left edge in game pixels, once it stands at `left` (within a
// game pixel, as the picture is read back from a fractional scale).
async function paddleNear(page, left, why) {
  let drawn;
  await waitFor(async () => Math.abs((drawn = paddleLeft(await gamePicture(page))) - left) <= 1, soonMillis,
    () => `the paddle's left edge at ${left} ${why} (it was last at ${drawn})`);
}

// A finger slid from `from` to `to` (CSS pixels across) in the thumb's room.
async function slide(page, from, to) {
  const start = await thumbPoint(page, from);
  const finger = await page.touchscreen.touchStart(start.x, start.y);
  const steps = 12;
  for (let step = 1; step <= steps; ++step)
    await finger.move(from + (to - from) * step / steps, start.y);
  await finger.end();
}

const open = (picture) => litIn(picture, 300, 680); // nothing flies there before a serve

await check('a finger below the field steers the paddle to each wall, sound starts at its touch, and a tap serves', async () => {
  const page = await openPhone();
  const hint = await page.$eval('#hint', (element) => element.textContent);
  expect(hint === 'drag to steer, tap to serve', `the hint on a touch screen says "${hint}"`);
  await gameFrames(page, serveFrames);
  const soundDevice = () => page.evaluate(() => (typeof AL === 'object' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none'));
  expect(await soundDevice() === 'none', 'the page opened a sound device before the first touch');
  // The paddle starts at 300 of 704; a slide of 250 CSS pixels carries it
  // 250 x 768 / 390 x 1.5, some 740 game pixels: past either wall.
  await slide(page, 320, 70);
  await paddleNear(page, 0, 'after a slide to the left');
  let sound;
  await waitFor(async () => (sound = await soundDevice()) === 'running', soonMillis,
    () => `the sound device to run after the first touch (it is ${sound})`);
  await slide(page, 70, 320);
  await paddleNear(page, 704, 'after a slide to the right');
  // Putting a finger down moves nothing; a short slide moves it by as much.
  await slide(page, 200, 180);
  const left = 704 - Math.round(20 * 768 / 390 * 1.5);
  await paddleNear(page, left, 'after a slide of 20 CSS pixels to the left');
  expect(open(await gamePicture(page)).length === 0, 'something flies before the tap');
  const point = await thumbPoint(page, 100);
  await tapAt(page, point.x, point.y);
  await waitFor(async () => open(await gamePicture(page)).length > 0, soonMillis, 'a ball to leave the paddle after a tap');
  await page.close();
});

await check('the pause button holds the picture still, and plays on', async () => {
  const page = await openPhone();
  const button = await page.$('#pause');
  const box = await button.boundingBox();
  expect(box && box.width >= 44 && box.height >= 44, `the pause button is ${box && `${box.width} x ${box.height}`}`);
  expect(await button.evaluate((element) => element.getAttribute('aria-label')) === 'Pause the game',
    'the pause button names itself');
  await gameFrames(page, serveFrames);
  const point = await thumbPoint(page, 195);
  await tapAt(page, point.x, point.y); // served: the ball flies
  await waitFor(async () => open(await gamePicture(page)).length > 0, soonMillis, 'a ball after the tap');
  const paddleBefore = paddleLeft(await gamePicture(page));
  await tapElement(page, button);
  await waitFor(() => page.evaluate(() => 'paused' in document.body.dataset), soonMillis, 'the game to say it paused');
  expect(await button.evaluate((element) => element.getAttribute('aria-label')) === 'Play on',
    'the paused button says it plays on');
  const held = await canvasScreenPixels(page);
  await gameFrames(page, 30); // held frames are counted too: half a second of them
  expect(Buffer.compare(held.data, (await canvasScreenPixels(page)).data) === 0, 'the picture moved while paused');
  // Sized anew while paused (turned, with the browser's bar taking some of
  // the height), the canvas is cleared: the held picture is drawn on it
  // again, the same game pixels at the new size.
  const smaller = { ...sideways, height: 360 };
  await page.setViewport(smaller);
  await waitFor(async () => (await fitOf(page)).pixels === 3 * smaller.height, soonMillis, 'the canvas sized anew');
  await gameFrames(page, 2);
  const heldGamePixels = (picture) => litIn(picture, 0, 768).length;
  const before = heldGamePixels(await gamePicture(page));
  await waitFor(async () => heldGamePixels(await gamePicture(page)) > 1000, soonMillis,
    () => `the held picture on the turned canvas (${before} lit game pixels)`);
  await page.setViewport(upright);
  await waitFor(async () => (await fitOf(page)).viewWidth === upright.width, soonMillis, 'the page to hear of the turn back');
  await waitFor(async () => Buffer.compare(held.data, (await canvasScreenPixels(page)).data) === 0, soonMillis,
    'the held picture as it was, turned back upright');
  await tapElement(page, button);
  await waitFor(async () => Buffer.compare(held.data, (await canvasScreenPixels(page)).data) !== 0, soonMillis,
    'the game to play on after the second tap on the button');
  // The mouse events a browser makes up from a tap on the button are not
  // the player's mouse: the paddle stays where the finger left it.
  const paddleAfter = paddleLeft(await gamePicture(page));
  expect(Math.abs(paddleAfter - paddleBefore) <= 1, `the paddle went from ${paddleBefore} to ${paddleAfter} as the button was tapped`);
  await page.close();
});

// A pad, as the standard Gamepad API gives it, that the test moves.
function scriptedPad() {
  const pad = {
    id: 'Scripted pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.scriptedPad = pad;
  window.pressPad = (button, down) => {
    pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp += 1;
  };
  navigator.getGamepads = () => [pad.connected ? pad : null, null, null, null];
}

await check('a gamepad steers with its stick, serves with A and pauses with Start', async () => {
  const page = await openPhone({ viewport: { width: 1000, height: 820 }, beforeStart: scriptedPad });
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  const hint = await page.$eval('#hint', (element) => element.textContent);
  expect(hint.includes('A serves'), `with a pad the hint says "${hint}"`);
  await gameFrames(page, serveFrames);
  await page.evaluate(() => { window.scriptedPad.axes[0] = 1; });
  await paddleNear(page, 704, 'with the stick pushed right');
  await page.evaluate(() => { window.scriptedPad.axes[0] = 0; window.pressPad(14, true); });
  await waitFor(async () => paddleLeft(await gamePicture(page)) < 600, soonMillis, 'the d-pad to steer left');
  await page.evaluate(() => { window.pressPad(14, false); window.pressPad(0, true); });
  await waitFor(async () => open(await gamePicture(page)).length > 0, soonMillis, 'A to serve');
  await page.evaluate(() => { window.pressPad(0, false); window.pressPad(9, true); });
  await waitFor(() => page.evaluate(() => 'paused' in document.body.dataset), soonMillis, 'Start to pause');
  await page.evaluate(() => window.pressPad(9, false));
  await gameFrames(page, 2);
  await page.evaluate(() => window.pressPad(9, true));
  await waitFor(() => page.evaluate(() => !('paused' in document.body.dataset)), soonMillis, 'Start again to play on');
  // A pad that goes pauses the game: its player has lost their controls.
  await page.evaluate(() => { window.scriptedPad.connected = false; });
  await waitFor(() => page.evaluate(() => 'paused' in document.body.dataset), soonMillis, 'a pad pulled out to pause');
  await page.close();
});

await check('the manifest installs the game with both icons', async () => {
  const page = await openPhone();
  const cdp = await page.createCDPSession();
  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  expect(url.endsWith('/manifest.webmanifest'), `the page names the manifest ${url}`);
  expect(errors.length === 0, `Chromium finds fault with the manifest: ${JSON.stringify(errors)}`);
  const manifest = JSON.parse(data);
  for (const field of ['name', 'short_name', 'start_url', 'background_color', 'theme_color'])
    expect(manifest[field], `the manifest has no ${field}`);
  expect(['standalone', 'fullscreen'].includes(manifest.display), `display is ${manifest.display}`);
  for (const side of [192, 512]) {
    const icon = manifest.icons.find((entry) => entry.sizes === `${side}x${side}`);
    expect(icon, `no icon of ${side} pixels`);
    const bytes = await page.evaluate(async (src) => [...new Uint8Array(await (await fetch(src)).arrayBuffer())], icon.src);
    const picture = PNG.sync.read(Buffer.from(bytes));
    expect(picture.width === side && picture.height === side, `${icon.src} is ${picture.width} x ${picture.height}`);
  }
  await page.close();
});

await check('after one visit the game starts with the network off, from the service worker', async () => {
  // A server of its own, closed for good once the page has been there.
  const ownServer = await serveFolder({ '/': site });
  const ownAddress = `http://127.0.0.1:${ownServer.address().port}/`;
  const context = await browser.createBrowserContext();
  const page = await openPhone({ context, url: ownAddress });
  await waitFor(() => page.evaluate(() => navigator.serviceWorker.controller !== null), startMillis,
    'the service worker to keep the page');
  const keptFiles = await page.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length;
  });
  expect(keptFiles >= 10, `the worker kept ${keptFiles} files in one cache`);
  ownServer.closeAllConnections();
  await new Promise((closed) => ownServer.close(closed));
  await page.setCacheEnabled(false);
  await page.setOfflineMode(true);
  await page.goto(`${ownAddress}?level=2`);
  await gameSays(page, 'playing', startMillis);
  expect((await page.title()).includes('level 2 of 30'), `offline, the page is "${await page.title()}"`);
  await page.close();
  await context.close();
});

await check('no page logged an error', async () => {
  expect(pageErrors.length === 0, pageErrors.join('; '));
});

await browser.close();
server.close();
console.log(failures.length === 0 ? 'every phone check passed'
  : `${failures.length} phone checks failed: ${failures.join('; ')}`);
process.exit(failures.length === 0 ? 0 : 1);
