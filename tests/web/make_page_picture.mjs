// docs/web.png: the page in Debian's headless Chromium, the game in play a
// few seconds after the serve, the controls open below it.
//
//   node tests/web/make_page_picture.mjs SITE OUT.png
import { serveFolder } from '../../web/serve.mjs';
import { canvasPixels, launchChromium, litIn, paddleAt, waitFor } from './chromium.mjs';

const [site, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node tests/web/make_page_picture.mjs SITE OUT.png');
  process.exit(2);
}
const server = await serveFolder({ '/': site });
const browser = await launchChromium();
const page = await browser.newPage();
await page.setViewport({ width: 1100, height: 1000 });
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await waitFor(() => page.evaluate(() => document.body.dataset.game === 'playing'), 60_000,
  'the page to say the game is playing');
await page.$eval('#controls', (details) => { details.open = true; });
const box = await (await page.$('#canvas')).boundingBox();
// The paddle, from its start at 300, follows the pointer once the serve
// pause is over, when a click serves.
await page.mouse.move(box.x + 260, box.y + 600);
await paddleAt(page, 260, 12_500, 'once the serve pause was over');
await page.mouse.down();
await page.mouse.up();
// The paddle goes under the ball as a player's would, so the ball is still
// in play a few seconds after the serve, when the picture is taken with it
// in flight between the blocks and the paddle.
// Aimed where the ball goes next, one look ahead, as each look takes a while.
const served = Date.now();
let lastX = null;
await waitFor(async () => {
  const flying = litIn(await canvasPixels(page), 300, 680);
  if (flying.length === 0) {
    lastX = null;
    return false;
  }
  const ballX = flying.reduce((sum, pixel) => sum + pixel.x, 0) / flying.length;
  const aim = lastX === null ? ballX : 2 * ballX - lastX;
  lastX = ballX;
  await page.mouse.move(box.x + aim - 32, box.y + 600);
  return Date.now() - served > 3000;
}, 30_000, 'the ball in flight a few seconds after the serve');
await page.screenshot({ path: out, fullPage: true });
console.log(`${out}: the page in play`);
await browser.close();
server.close();
