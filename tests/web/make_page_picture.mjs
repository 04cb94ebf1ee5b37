// The page's pictures for the docs, in Debian's headless Chromium, the game
// in play a few seconds after the serve:
//   desktop   docs/web.png: a browser window, the controls open below the game
//   upright   docs/phone-upright.png: a phone (390 x 844, 3 screen pixels each, touch)
//   sideways  docs/phone-sideways.png: the same phone turned
//
//   node tests/web/make_page_picture.mjs SITE OUT.png [desktop|upright|sideways]
import { serveFolder } from '../../web/serve.mjs';
import {
  gameFrames, gamePicture, gameSays, launchChromium, litIn, paddleLeft, tapAt, waitFor,
} from './chromium.mjs';

const [site, out, kind = 'desktop'] = process.argv.slice(2);
const viewports = {
  desktop: { width: 1100, height: 900 },
  upright: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  sideways: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
};
if (!out || !viewports[kind]) {
  console.error('usage: node tests/web/make_page_picture.mjs SITE OUT.png [desktop|upright|sideways]');
  process.exit(2);
}
const server = await serveFolder({ '/': site });
const browser = await launchChromium();
const page = await browser.newPage();
await page.setViewport(viewports[kind]);
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await gameSays(page, 'playing', 60_000);
if (kind === 'desktop')
  await page.$eval('#controls', (details) => { details.open = true; });
const box = await (await page.$('#canvas')).boundingBox();
const onPage = (gameX, gameY) => ({ x: box.x + gameX * box.width / 768, y: box.y + gameY * box.height / 768 });

// The paddle waits out the serve pause (2.5 s, 150 frames) where it was served.
await gameFrames(page, 160, 30_000);
if (kind === 'desktop') {
  // The paddle follows the pointer, and a click serves.
  const start = onPage(260, 600);
  await page.mouse.move(start.x, start.y);
  // Within a game pixel: the picture is read back from a fractional scale.
  await waitFor(async () => Math.abs(paddleLeft(await gamePicture(page)) - 260) <= 1, 10_000, 'the paddle at the pointer');
  await page.mouse.down();
  await page.mouse.up();
} else {
  // A tap in the thumb's room serves.
  const thumb = kind === 'upright' ? { x: 195, y: box.y + box.height + 150 } : { x: 60, y: 300 };
  await tapAt(page, thumb.x, thumb.y);
}
// The ball in flight between the blocks and the paddle, a moment after the
// serve; the desktop's paddle goes under it as a player's would, aimed where
// it goes next, one look ahead, as each look takes a while.
const served = Date.now(); // the picture waits for a look of the ball in flight, below
let lastX = null;
await waitFor(async () => {
  const flying = litIn(await gamePicture(page), 300, 680);
  if (flying.length === 0) {
    lastX = null;
    return false;
  }
  const x = flying.reduce((sum, pixel) => sum + pixel.x, 0) / flying.length;
  if (kind === 'desktop') {
    const aim = onPage((lastX === null ? x : 2 * x - lastX) - 32, 600);
    await page.mouse.move(aim.x, aim.y);
  }
  lastX = x;
  return Date.now() - served > (kind === 'desktop' ? 3000 : 600); // how long in flight is the picture's look, not a wait for the game
}, 30_000, 'the ball in flight a moment after the serve');
await page.screenshot({ path: out, fullPage: kind === 'desktop' });
console.log(`${out}: the page in play (${kind})`);
await browser.close();
server.close();
