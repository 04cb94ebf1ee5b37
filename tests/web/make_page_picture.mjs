// docs/web.png: the page in Debian's headless Chromium, the game in play a
// few seconds after the serve, the controls open below it.
//
//   node tests/web/make_page_picture.mjs SITE OUT.png
import { serveFolder } from '../../web/serve.mjs';
import { launchChromium, pause } from './chromium.mjs';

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
await page.waitForFunction(() => document.body.dataset.game === 'playing');
await page.$eval('#controls', (details) => { details.open = true; });
await pause(2800);
const box = await (await page.$('#canvas')).boundingBox();
await page.mouse.move(box.x + 300, box.y + 600);
await page.mouse.down();
await page.mouse.up();
for (let step = 0; step < 30; ++step) { // the paddle wanders under the ball
  await page.mouse.move(box.x + 260 + 120 * Math.sin(step / 4), box.y + 600);
  await pause(100);
}
await page.screenshot({ path: out, fullPage: true });
console.log(`${out}: the page in play`);
await browser.close();
server.close();
