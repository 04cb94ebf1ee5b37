// The page's service worker (web/service-worker.js.in) in Debian's
// Chromium: a kept file that is no longer its build's is kept again from
// the server, and the worker answers for the game's page only, so the rest
// of a site that serves the game at its root stays reachable.
//
//   node tests/web/worker_test.mjs SITE
//
// SITE is build-web/site. Each check has a server and a browser context of
// its own, so a worker and its cache never carry over from one to the next.
// Every check runs; the process fails if any did, and if any page logged an
// error.
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serveFolder } from '../../web/serve.mjs';
import { check, expect, failures } from './checks.mjs';
import { launchChromium, gameSays, waitFor } from './chromium.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node tests/web/worker_test.mjs SITE');
  process.exit(2);
}

const browser = await launchChromium();
const pageErrors = [];
// Errors count on the game's own page; the others of the site are there to
// answer 404, which the browser logs as an error.
const onGamePage = (url) => /^http:\/\/127\.0\.0\.1:\d+\/(index\.html)?(\?.*)?$/.test(url);
const startMillis = 60_000; // the page loaded and the game started, on a busy machine

// Runs `body` with a server of its own at `mounts`, and a page of a fresh
// context that has visited the game once and is now under its worker, with
// the whole build kept; both are closed however the body ends.
async function withKeptVisit(mounts, body) {
  const server = await serveFolder(mounts);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error' && onGamePage(page.url()))
        pageErrors.push(`${page.url()}: ${message.text()}`);
    });
    page.on('pageerror', (error) => {
      if (onGamePage(page.url()))
        pageErrors.push(`${page.url()}: ${error.message}`);
    });
    await page.goto(address);
    await gameSays(page, 'playing', startMillis);
    await waitFor(() => page.evaluate(() => navigator.serviceWorker.controller !== null), startMillis,
      'the service worker to keep the page');
    await body({ server, address, page });
  } finally {
    await context.close();
    if (server.listening) {
      server.closeAllConnections();
      server.close();
    }
  }
}

async function goOffline({ server, page }) {
  server.closeAllConnections();
  await new Promise((closed) => server.close(closed));
  await page.setCacheEnabled(false);
  await page.setOfflineMode(true);
}

// The SHA-256 of what the worker's one cache keeps for `url`, or what it holds instead.
const keptHash = (page, url) => page.evaluate(async (kept) => {
  const names = await caches.keys();
  if (names.length !== 1)
    return `${names.length} caches`;
  const response = await (await caches.open(names[0])).match(kept);
  if (!response)
    return 'nothing';
  const digest = await crypto.subtle.digest('SHA-256', await response.arrayBuffer());
  return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}, url);

await check('a kept brickfall.data that is not its build\'s is kept again from the server, and the game plays', async () => {
  const built = createHash('sha256').update(readFileSync(join(site, 'brickfall.data'))).digest('hex');
  await withKeptVisit({ '/': site }, async (visit) => {
    const { address, page } = visit;
    // Zeros of its length in its place, as a disk or another build may leave
    // it: every image it holds then reads as no PNG.
    await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      const kept = await cache.match('brickfall.data');
      const length = (await kept.arrayBuffer()).byteLength;
      await cache.put('brickfall.data', new Response(new Uint8Array(length), { headers: kept.headers }));
    });
    expect(await keptHash(page, 'brickfall.data') !== built, 'the kept brickfall.data was not replaced');
    await page.goto(address);
    await gameSays(page, 'playing', startMillis);
    const kept = await keptHash(page, 'brickfall.data');
    expect(kept === built, `the worker keeps a brickfall.data of SHA-256 ${kept}, the build's is ${built}`);
    // The rest of the build is kept again with it: the game starts with no network.
    await goOffline(visit);
    await page.goto(`${address}?level=2`);
    await gameSays(page, 'playing', startMillis);
    expect((await page.title()).includes('level 2 of 30'), `offline, the page is "${await page.title()}"`);
  });
});

await check('only the game\'s page is the worker\'s: other pages come from the server, a 404 too', async () => {
  // A site that serves the game at its root, and pages of its own beside it.
  const pages = mkdtempSync(join(tmpdir(), 'brickfall-site-'));
  try {
    writeFileSync(join(pages, 'page.html'), '<!doctype html><title>Another page of the site</title>');
    await withKeptVisit({ '/': site, '/more/': pages }, async (visit) => {
      const { address, page } = visit;
      for (const [path, status, title] of [
        ['nonexistent.html', 404, null],
        ['more/page.html', 200, 'Another page of the site'],
        ['more/nonexistent.html?level=3', 404, null],
      ]) {
        const response = await page.goto(address + path);
        expect(response.status() === status, `${path} came with status ${response.status()}, not ${status}`);
        if (title)
          expect(await page.title() === title, `${path} shows "${await page.title()}"`);
      }
      // The game's page at each of its addresses is still the kept one.
      await goOffline(visit);
      for (const [path, level] of [['', 1], ['index.html?continue', 1], ['index.html', 1], ['?level=3', 3]]) {
        await page.goto(address + path);
        await gameSays(page, 'playing', startMillis);
        const title = await page.title();
        expect(title.includes(`level ${level} of 30`), `offline, ${path || './'} is "${title}"`);
      }
    });
  } finally {
    rmSync(pages, { recursive: true, force: true });
  }
});

await check('no page logged an error', async () => {
  expect(pageErrors.length === 0, pageErrors.join('; '));
});

await browser.close();
console.log(failures.length === 0 ? 'every worker check passed'
  : `${failures.length} worker checks failed: ${failures.join('; ')}`);
process.exit(failures.length === 0 ? 0 : 1);
