// The browser build measured: what a player downloads, how soon the first
// frame shows (on this machine, and on a phone-like profile: the processor
// slowed 4 times and a slow 4G network, cold and from the service worker),
// and how evenly frames come, in Debian's headless Chromium (WebGL by
// SwiftShader on the processor, as in CI).
//
//   node bench/web_page.mjs SITE [--loads 7] [--phone-loads 5] [--seconds 60] [--runs 3]
//                          [--viewport 1000x820]
//
// SITE is build-web/site (sh scripts/web.sh --no-serve). Needs the browser
// tests' packages (sh scripts/web_test.sh installs them).
import { readFileSync, readdirSync } from 'node:fs';
import { relative } from 'node:path';
import { createServer } from 'node:http';
import { gzipSync } from 'node:zlib';
import { extname, join } from 'node:path';
import { serveFolder } from '../web/serve.mjs';
import { launchChromium, PredefinedNetworkConditions } from '../tests/web/chromium.mjs';

const site = process.argv[2];
const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const loads = option('loads', 7), seconds = option('seconds', 60), runs = option('runs', 3);
const phoneLoads = option('phone-loads', 5);
// The browser window's size for the desktop's figures: at 1000 x 820 the
// canvas is at scale 1 exactly, drawn on directly; at 1000 x 900 it takes the
// room's 867 pixels, drawn offscreen and scaled the sharp way.
const viewportAt = process.argv.indexOf('--viewport');
const [viewWidth, viewHeight] = (viewportAt > 0 ? process.argv[viewportAt + 1] : '1000x820').split('x').map(Number);
if (!site) {
  console.error('usage: node bench/web_page.mjs SITE [--loads 7] [--phone-loads 5] [--seconds 60] [--runs 3]');
  process.exit(2);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const kib = (bytes) => (bytes / 1024).toFixed(1);

console.log('## Download');
// Every file of the site, sounds/ among them, by its path inside it.
const siteFiles = readdirSync(site, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile())
  .map((entry) => relative(site, join(entry.path ?? entry.parentPath, entry.name)))
  .sort();
// What the first frame waits for; the sounds come after it (their WAVs only
// where the browser cannot decode Vorbis), and the manifest, its icons and
// the service worker after it too, or when the page is installed.
const forTheFirstFrame = ['index.html', 'page.css', 'page.js', 'icon.png', 'brickfall.js',
  'brickfall.wasm', 'brickfall.data'];
const isFallback = (name) => name.startsWith('sounds/') && name.endsWith('.wav');
let total = 0, totalGzip = 0, start = 0, startGzip = 0, page = 0, pageGzip = 0;
for (const name of siteFiles) {
  const bytes = readFileSync(join(site, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  totalGzip += packed;
  if (forTheFirstFrame.includes(name)) {
    start += bytes.length;
    startGzip += packed;
  }
  if (!isFallback(name)) {
    page += bytes.length;
    pageGzip += packed;
  }
  console.log(`${name.padEnd(24)} ${kib(bytes.length).padStart(8)} KiB   gzip -9 ${kib(packed).padStart(8)} KiB`);
}
const line = (what, bytes, packed) =>
  console.log(`${what.padEnd(24)} ${kib(bytes).padStart(8)} KiB   gzip -9 ${kib(packed).padStart(8)} KiB`);
line('to the first frame', start, startGzip);
line('the page, all it fetches', page, pageGzip);
line('all, with the WAVs', total, totalGzip);

const server = await serveFolder({ '/': site });
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();

// Has the page note the end of the animation frame in which the game drew
// its first frame, from the navigation's start.
function watchForTheFirstFrame(page) {
  return page.evaluateOnNewDocument(() => {
    window.firstFrameShown = new Promise((shown) => {
      const watch = () => {
        if (window.Module && window.Module.framesShown > 0)
          shown(performance.now());
        else
          requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
  });
}

// The first frame on a fresh page with nothing cached.
async function timeToFirstFrame() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  await page.setViewport({ width: viewWidth, height: viewHeight });
  await watchForTheFirstFrame(page);
  await page.goto(address);
  const millis = await page.evaluate(() => window.firstFrameShown);
  // Where the time went: each of the game's files fetched in full, and the
  // page's marks (web/page.js): compiled with its files in, started.
  const stages = await page.evaluate(() => {
    const at = {};
    for (const entry of performance.getEntriesByType('resource')) {
      const name = new URL(entry.name).pathname.slice(1);
      if (name.startsWith('brickfall.'))
        at[`${name} in`] = entry.responseEnd;
    }
    for (const mark of performance.getEntriesByType('mark'))
      if (mark.name.startsWith('brickfall: '))
        at[mark.name.slice('brickfall: '.length)] = mark.startTime;
    return at;
  });
  await context.close();
  return { millis, stages };
}

// The site as a host would serve it, every file compressed with gzip: the
// phone-like profile's slow network carries what a phone would be sent.
const packedFiles = new Map();
const packedServer = createServer((request, response) => {
  const path = new URL(request.url, 'http://localhost').pathname;
  const name = path === '/' ? 'index.html' : path.slice(1);
  if (!siteFiles.includes(name))
    return response.writeHead(404).end();
  if (!packedFiles.has(name))
    packedFiles.set(name, gzipSync(readFileSync(join(site, name)), { level: 9 }));
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
    '.ogg': 'audio/ogg', '.wav': 'audio/wav' };
  response.writeHead(200, { 'Content-Type': types[extname(name)] || 'application/octet-stream',
    'Content-Encoding': 'gzip', 'Cache-Control': 'no-cache' });
  response.end(packedFiles.get(name));
});
await new Promise((listening) => packedServer.listen(0, '127.0.0.1', listening));
const packedAddress = `http://127.0.0.1:${packedServer.address().port}/`;

// A phone-like profile: a processor 4 times slower than this one's and the
// slow 4G network (1.4 Mbit/s, 560 ms of latency), upright with touch. The
// first frame of a first visit, then of the next visit, from the service worker.
async function phoneFirstFrames() {
  const context = await browser.createBrowserContext();
  const open = async () => {
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.emulateCPUThrottling(4);
    await page.emulateNetworkConditions(PredefinedNetworkConditions['Slow 4G']);
    await watchForTheFirstFrame(page);
    await page.goto(packedAddress);
    return page;
  };
  const first = await open();
  const cold = await first.evaluate(() => window.firstFrameShown);
  await first.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 300_000 });
  await first.close();
  const again = await open();
  const kept = await again.evaluate(() => window.firstFrameShown);
  const fromWorker = await again.evaluate(() => navigator.serviceWorker.controller !== null);
  await context.close();
  if (!fromWorker)
    throw new Error('the second visit was not served by the service worker');
  return { cold, kept };
}

console.log('\n## Time to the first frame');
const firstFrames = [];
const stageTimes = {};
for (let load = 0; load < loads; ++load) {
  const { millis, stages } = await timeToFirstFrame();
  firstFrames.push(millis);
  for (const [stage, at] of Object.entries(stages))
    (stageTimes[stage] ||= []).push(at);
}
console.log(`${loads} cold loads: median ${median(firstFrames).toFixed(0)} ms ` +
  `(${firstFrames.map((millis) => millis.toFixed(0)).join(', ')})`);
// A build before the page's marks shows its files' times only.
console.log('where the time goes, from the navigation\'s start (median of the loads):');
for (const [stage, times] of Object.entries(stageTimes).sort((a, b) => median(a[1]) - median(b[1])))
  console.log(`  ${stage.padEnd(28)} ${median(times).toFixed(0).padStart(6)} ms`);

// The browser's animation frames over `seconds` of play (the ball served and
// bouncing), their intervals, and the game's frames among them.
async function pacingRun() {
  const page = await browser.newPage();
  await page.setViewport({ width: viewWidth, height: viewHeight });
  await page.goto(address);
  await page.waitForFunction(() => document.body.dataset.game === 'playing');
  await new Promise((done) => setTimeout(done, 2800)); // the serve pause
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  const seen = await page.evaluate((span) => new Promise((done) => {
    const stamps = [];
    const firstFrames = window.Module.framesShown;
    const step = (stamp) => {
      stamps.push(stamp);
      if (stamp - stamps[0] < span * 1000)
        requestAnimationFrame(step);
      else
        done({ stamps, gameFrames: window.Module.framesShown - firstFrames });
    };
    requestAnimationFrame(step);
  }), seconds);
  await page.close();
  const intervals = seen.stamps.slice(1).map((stamp, i) => stamp - seen.stamps[i]);
  const sorted = [...intervals].sort((a, b) => a - b);
  const span = (seen.stamps.at(-1) - seen.stamps[0]) / 1000;
  return {
    refreshesPerSecond: intervals.length / span,
    gameFramesPerSecond: seen.gameFrames / span,
    median: median(intervals),
    p99: sorted[Math.floor(sorted.length * 0.99)],
    longest: sorted.at(-1),
    late: intervals.filter((interval) => interval > 16.7 * 1.5).length,
    count: intervals.length,
  };
}

// --phone-loads 0 leaves it out: a build from before the service worker has none to measure.
if (phoneLoads > 0) {
  console.log('\n## Time to the first frame on a phone-like profile (processor 4 x slower, slow 4G, gzip)');
  const phone = [];
  for (let load = 0; load < phoneLoads; ++load)
    phone.push(await phoneFirstFrames());
  for (const [key, what] of [['cold', 'first visit, cold'], ['kept', 'next visit, from the service worker']])
    console.log(`${what}: median ${median(phone.map((run) => run[key])).toFixed(0)} ms ` +
      `(${phone.map((run) => run[key].toFixed(0)).join(', ')})`);
}
packedServer.close();

console.log(`\n## Pacing: requestAnimationFrame over ${seconds} s of play`);
const pacing = [];
for (let run = 0; run < runs; ++run) {
  const result = await pacingRun();
  pacing.push(result);
  console.log(`run ${run + 1}: ${result.refreshesPerSecond.toFixed(2)} callbacks/s, ` +
    `game ${result.gameFramesPerSecond.toFixed(2)} frames/s; interval median ` +
    `${result.median.toFixed(2)} ms, 99th percentile ${result.p99.toFixed(2)} ms, longest ` +
    `${result.longest.toFixed(1)} ms; ${result.late} of ${result.count} over 25 ms`);
}
const middle = (key) => median(pacing.map((result) => result[key]));
console.log(`median of ${runs}: ${middle('refreshesPerSecond').toFixed(2)} callbacks/s, game ` +
  `${middle('gameFramesPerSecond').toFixed(2)} frames/s, interval median ` +
  `${middle('median').toFixed(2)} ms, 99th percentile ${middle('p99').toFixed(2)} ms, longest ` +
  `${middle('longest').toFixed(1)} ms, ${middle('late')} over 25 ms`);

await browser.close();
server.close();
