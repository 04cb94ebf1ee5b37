// The browser build played in Debian's Chromium (headless, WebGL through
// SwiftShader), as a player meets it: the page served over HTTP on
// 127.0.0.1, real mouse and key events, the canvas read back as pixels.
//
//   node tests/web/browser_test.mjs SITE REPLAYS FIRST_FRAME_PNG
//
// SITE is build-web/site; REPLAYS is tests/replays (the golden recordings,
// golden.txt and their levels); FIRST_FRAME_PNG is level 1's first frame as
// the desktop program draws it (make_pictures DIR first-frame). Every check
// runs; the process fails if any did, and if any page logged an error.
import { readFileSync, readdirSync } from 'node:fs';
import { PNG } from 'pngjs';
import { serveFolder } from '../../web/serve.mjs';
import { check, expect, failures } from './checks.mjs';
import {
  launchChromium, canvasPixels, gameFrames, gameSays, litIn, noticeOf, paddleAt, paddleLeft, pause,
  pixelAt, waitFor,
} from './chromium.mjs';

const [site, replays, firstFramePng] = process.argv.slice(2);
if (!firstFramePng) {
  console.error('usage: node tests/web/browser_test.mjs SITE REPLAYS FIRST_FRAME_PNG');
  process.exit(2);
}

const server = await serveFolder({ '/': site, '/replays/': replays });
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
const consoleErrors = [];


const loadingNotice = 'Loading…'; // web/index.html's, until the page knows better

const startMillis = 60_000; // the page loaded and the game started, on a busy machine
// Replays run as fast as the browser draws, which a busy machine slows much.
const replayMillis = 600_000;

// A fresh page of the game (its own storage unless `context` is given),
// started once the game says it plays.
async function openGame({ query = '', beforeStart = null, context = null, until = 'playing' } = {}) {
  const page = await (context || browser).newPage();
  // Room for the field at scale 1 exactly: one screen pixel per game pixel.
  await page.setViewport({ width: 1000, height: 820, deviceScaleFactor: 1 });
  page.on('console', (message) => {
    if (message.type() === 'error')
      consoleErrors.push(`${page.url()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => consoleErrors.push(`${page.url()}: ${error.message}`));
  if (beforeStart)
    await page.evaluateOnNewDocument(...beforeStart);
  await page.goto(address + query);
  await gameSays(page, until, until === 'replayed' ? replayMillis : startMillis);
  return page;
}

// The canvas's box on the page, and a point of the game in page coordinates.
async function gamePoint(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + x * box.width / 768, y: box.y + y * box.height / 768 };
}

const serveSeconds = 2.5; // the serve pause, in which the paddle waits
// The paddle following the pointer at all: after the serve pause, on a busy machine.
const servedMillis = serveSeconds * 1000 + 10_000;
const soonMillis = 5_000; // for what the game does within a frame or two

// Nothing between the blocks and the paddle until a ball is served.
const open = (picture) => litIn(picture, 300, 680);

// Steers to `x` (the paddle's left edge, in game pixels) and waits for the
// paddle to follow: it does so once the serve pause is over.
async function steerAfterServePause(page, x) {
  const point = await gamePoint(page, x + 0.5, 400);
  await page.mouse.move(point.x, point.y);
  await paddleAt(page, x, servedMillis, `with the pointer at x ${x}, once the serve pause was over`);
}

// Clicks and waits for a ball to leave the paddle; the canvas then.
async function serve(page) {
  await page.mouse.down();
  await page.mouse.up();
  return waitFor(async () => {
    const picture = await canvasPixels(page);
    return open(picture).length > 0 && picture;
  }, soonMillis, 'a ball to leave the paddle after the click');
}

await check('the first frame of level 1 is the desktop\'s, pixel for pixel, and stays shown undrawn', async () => {
  const desktop = PNG.sync.read(readFileSync(firstFramePng));
  const page = await openGame();
  await gameFrames(page, 2);
  // The serve pause with no input changes nothing: its frames are not drawn,
  // and the canvas goes on showing the first.
  const drawn = () => page.evaluate(() => window.Module.framesDrawn || 0);
  const drawnBefore = await drawn();
  await gameFrames(page, 30);
  const drawnSince = (await drawn()) - drawnBefore;
  expect(drawnSince === 0, `${drawnSince} of 30 frames that changed nothing were drawn`);
  const browserFrame = await canvasPixels(page);
  expect(browserFrame.width === 768 && browserFrame.height === 768,
    `the canvas shows ${browserFrame.width} x ${browserFrame.height} pixels`);
  let differing = 0, largest = 0, first = null;
  for (let y = 0; y < 768; ++y)
    for (let x = 0; x < 768; ++x) {
      const a = pixelAt(desktop, x, y), b = pixelAt(browserFrame, x, y);
      const difference = Math.max(...a.map((channel, i) => Math.abs(channel - b[i])));
      if (difference > 0) {
        ++differing;
        largest = Math.max(largest, difference);
        first = first || `(${x}, ${y}): desktop ${a}, browser ${b}`;
      }
    }
  expect(differing === 0,
    `${differing} pixels differ, by up to ${largest} in a channel; the first at ${first}`);
  await page.close();
});

await check('the paddle follows the pointer and the keys, and a click serves the ball', async () => {
  const page = await openGame();
  // From its start at 300, the paddle goes to 500 once the serve pause is over.
  await steerAfterServePause(page, 500);
  // Off the canvas the pointer still steers, held at the walls as on the
  // desktop: the paddle's left edge runs from 0 to 768 - 64.
  for (const [x, left] of [[120, 120], [860, 704], [-80, 0], [333, 333]]) {
    const point = await gamePoint(page, x + 0.5, 400);
    await page.mouse.move(point.x, point.y);
    await paddleAt(page, left, soonMillis, `with the pointer at x ${x}`);
  }
  await page.keyboard.down('ArrowRight');
  await pause(400); // how far the paddle goes in a time held is what is measured
  await page.keyboard.up('ArrowRight');
  await gameFrames(page, 2);
  const afterKey = paddleLeft(await canvasPixels(page));
  expect(afterKey > 333 + 50, `Right held for 0.4 s moved the paddle from 333 to ${afterKey}`);
  expect(open(await canvasPixels(page)).length === 0, 'something flies before the serve');
  await serve(page);
  await page.close();
});

await check('where WebAssembly or WebGL is missing, the page says so', async () => {
  const lacking = {
    WebAssembly: () => { delete window.WebAssembly; },
    WebGL: () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl' || kind === 'experimental-webgl' ? null : original.call(this, kind, ...rest);
      };
    },
  };
  for (const [feature, take] of Object.entries(lacking)) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(take);
    await page.goto(address);
    const notice = await waitFor(async () => {
      const said = await noticeOf(page);
      return said !== loadingNotice && said;
    }, startMillis, `the notice to say more than "${loadingNotice}" without ${feature}`);
    expect(notice.includes(`no ${feature}`) || notice.includes(`cannot run ${feature}`),
      `without ${feature} the page says "${notice}"`);
    await page.close();
  }
});

// The loudest sample the sound device was handed over `millis`, or until
// one louder than `enough` came, from the buffers OpenAL (Emscripten's, over
// Web Audio) holds: watched in the page, as each is soon filled again.
function loudestSound(page, millis, enough = Infinity) {
  return page.evaluate((span, enoughSample) => new Promise((done) => {
    let loudest = 0;
    const start = performance.now();
    const poll = () => {
      for (const buffer of Object.values(AL.buffers))
        for (const sample of (buffer && buffer.audioBuf) ? buffer.audioBuf.getChannelData(0) : [])
          loudest = Math.max(loudest, Math.abs(sample));
      if (loudest <= enoughSample && performance.now() - start < span)
        setTimeout(poll, 5);
      else
        done(loudest);
    };
    poll();
  }), millis, enough);
}

const storedSettings = (page) => page.evaluate(() => localStorage.getItem('brickfall/settings.txt'));

// Once the game has kept the sound `setting` ('yes' or 'no' muted) in the
// page's storage: it has taken the M before.
async function muteKept(page, setting) {
  const wanted = new RegExp(`^mute ${setting}$`, 'm');
  let kept;
  await waitFor(async () => wanted.test((kept = await storedSettings(page)) || ''), soonMillis,
    () => `the storage to hold "mute ${setting}" after M (it holds ${JSON.stringify(kept)})`);
}

await check('sound starts at the first click, and M silences it', async () => {
  const page = await openGame();
  await steerAfterServePause(page, 384);
  const before = await page.evaluate(() => typeof AL === 'object' && AL.currentCtx ? 'open' : 'none');
  expect(before === 'none', 'the page opened a sound device before the player clicked');
  await serve(page);
  let state;
  await waitFor(async () => (state = await page.evaluate(
    () => typeof AL === 'object' && AL.currentCtx && AL.currentCtx.audioCtx.state)) === 'running',
  soonMillis, () => `the sound device to run after the click (it is ${state})`);
  // The ball flies up into the blocks and back: blocks and the paddle sound.
  const heard = await loudestSound(page, 15_000, 0.05);
  expect(heard > 0.05, `the loudest sample in 15 s of play was ${heard}`);
  await page.keyboard.press('KeyM');
  await muteKept(page, 'yes');
  let held;
  await waitFor(async () => (held = await loudestSound(page, 0)) === 0, soonMillis,
    () => `what was queued before M to play out (a sample of ${held} is still held)`);
  // Silent for a while, not only at one moment.
  const muted = await loudestSound(page, 2000);
  expect(muted === 0, `after M a sample of ${muted} was still handed over`);
  await page.close();
});

// The sounds the page's list names (web/sound_files.mjs), and how each has
// come in so far (web_sounds.cpp): 'vorbis', 'wav', or not yet.
const soundsOfPage = (page) => page.evaluate(() => ({
  listed: Module.FS.readFile('/web/sounds.txt', { encoding: 'utf8' }).trim().split('\n')
    .map((line) => line.split(' ')),
  arrived: Module.soundsArrived || {},
}));

async function allSoundsArrived(page) {
  let sounds;
  await waitFor(async () => {
    sounds = await soundsOfPage(page);
    return sounds.listed.length > 0 && Object.keys(sounds.arrived).length === sounds.listed.length;
  }, startMillis, () => `every listed sound to come in (${JSON.stringify(sounds)})`);
  return sounds;
}

// Notes each fetch of a sound with the game's frames shown by then.
function noteSoundFetches() {
  const fetchAsBuilt = window.fetch;
  window.soundFetches = [];
  window.fetch = (url, ...rest) => {
    if (String(url).startsWith('sounds/'))
      window.soundFetches.push({ url: String(url), framesShown: (window.Module && window.Module.framesShown) || 0 });
    return fetchAsBuilt.call(window, url, ...rest);
  };
}

await check('the sounds come after the first frame, as Vorbis, each in time with its WAV', async () => {
  const page = await openGame({ beforeStart: [noteSoundFetches] });
  const { listed, arrived } = await allSoundsArrived(page);
  expect(listed.length === 9, `the page lists ${listed.length} sounds`);
  const packed = await page.evaluate(() => Module.FS.readdir('/resources').filter((name) => name.endsWith('.wav')));
  expect(packed.length === 0, `brickfall.data holds ${packed.join(', ')}`);
  const fetches = await page.evaluate(() => window.soundFetches);
  expect(fetches.length === listed.length && fetches.every((f) => f.url.endsWith('.ogg') && f.framesShown > 0),
    `the sounds fetched: ${JSON.stringify(fetches)}`);
  expect(Object.values(arrived).every((how) => how === 'vorbis'), `the sounds came as ${JSON.stringify(arrived)}`);
  // Each Vorbis stream decoded as the page decodes it, against its WAV at
  // the same frames: a delay at the start of even a few frames, an
  // encoder's or a decoder's, leaves the two far apart.
  const compared = await page.evaluate(async (sounds) => {
    const results = [];
    for (const [path, , rate, channels, frames] of sounds) {
      const name = path.slice('resources/'.length, -'.wav'.length);
      const wav = new DataView(await (await fetch(`sounds/${name}.wav`)).arrayBuffer());
      let data = 12; // past RIFF....WAVE, chunk by chunk to "data"
      while (wav.getUint32(data) !== 0x64617461)
        data += 8 + wav.getUint32(data + 4, true);
      const audio = await new OfflineAudioContext(Number(channels), Number(frames), Number(rate))
        .decodeAudioData(await (await fetch(`sounds/${name}.ogg`)).arrayBuffer());
      const decoded = audio.getChannelData(0);
      let signal = 0, error = 0;
      for (let i = 0; i < Number(frames); ++i) {
        const sample = wav.getInt16(data + 8 + 2 * i * Number(channels), true) / 32768;
        signal += sample * sample;
        error += (sample - decoded[i]) ** 2;
      }
      results.push({ name, frames: Number(frames), decoded: audio.length, snr: 10 * Math.log10(signal / error) });
    }
    return results;
  }, listed);
  for (const sound of compared) {
    expect(sound.decoded >= sound.frames, `${sound.name}: ${sound.decoded} frames decoded of ${sound.frames}`);
    expect(sound.snr >= 15, `${sound.name}: the decoded sound is ${sound.snr.toFixed(1)} dB from its WAV`);
  }
  await page.close();
});

await check('a browser that cannot decode Vorbis gets the WAVs, and the game is heard', async () => {
  // Storage of its own: the check before left M pressed, kept in its storage.
  const context = await browser.createBrowserContext();
  const page = await openGame({ context, beforeStart: [() => {
    OfflineAudioContext.prototype.decodeAudioData = () => Promise.reject(new Error('no Vorbis in this browser'));
  }] });
  const { arrived } = await allSoundsArrived(page);
  expect(Object.values(arrived).every((how) => how === 'wav'), `the sounds came as ${JSON.stringify(arrived)}`);
  await steerAfterServePause(page, 384);
  await serve(page);
  const heard = await loudestSound(page, 15_000, 0.05);
  expect(heard > 0.05, `the loudest sample in 15 s of play was ${heard}`);
  await context.close();
});

await check('P pauses with the picture dimmed and still, and plays on; so does leaving the page', async () => {
  const page = await openGame();
  await steerAfterServePause(page, 384);
  const playing = await serve(page);
  // A pixel of level 1's blocks (all above the sign, which covers y 320 to
  // 448), dimmed to half under the sign.
  const blockPixels = litIn(playing, 0, 300);
  expect(blockPixels.length > 0, 'no block above y 300 to dim');
  const at = blockPixels[Math.floor(blockPixels.length / 2)];
  const block = pixelAt(playing, at.x, at.y);
  let dimmed;
  const dimmedPicture = (isDimmed) => async () => {
    const picture = await canvasPixels(page);
    dimmed = pixelAt(picture, at.x, at.y);
    return isDimmed(dimmed) && picture;
  };
  await page.keyboard.press('KeyP');
  const halved = (pixel) => block.every((channel, i) => Math.abs(pixel[i] - Math.floor(channel / 2)) <= 1);
  const paused = await waitFor(dimmedPicture(halved), soonMillis,
    () => `the picture dimmed after P (a block's pixel went from ${block} to ${dimmed}, not to half)`);
  await pause(500); // nothing moves while paused, over a span of time
  const later = await canvasPixels(page);
  expect(Buffer.compare(paused.data, later.data) === 0, 'the picture moved while paused');
  await page.keyboard.press('KeyP');
  await waitFor(async () => Buffer.compare((await canvasPixels(page)).data, later.data) !== 0,
    soonMillis, 'the game to play on after P');
  // Leaving the page (another window takes the focus) pauses too.
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  const left = await waitFor(dimmedPicture(halved), soonMillis,
    () => `the picture dimmed after the focus left (a block's pixel went from ${block} to ${dimmed})`);
  await pause(400); // nothing moves while the focus is away, over a span of time
  expect(Buffer.compare(left.data, (await canvasPixels(page)).data) === 0,
    'the game played on after the page lost the focus');
  await page.close();
});

await check('Escape ends the game, and a click on the canvas starts a new one', async () => {
  const page = await openGame();
  await page.keyboard.press('Escape');
  await gameSays(page, 'over', soonMillis);
  const notice = await noticeOf(page);
  expect(notice === 'game over, click to play again', `the page says "${notice}"`);
  const center = await gamePoint(page, 384, 400);
  await page.mouse.click(center.x, center.y);
  await gameSays(page, 'playing', soonMillis);
  expect((await page.title()).includes('level 1 of 30'), `the title is "${await page.title()}"`);
  await page.close();
});

await check('a reload keeps the sound setting and the furthest level', async () => {
  const context = await browser.createBrowserContext();
  let page = await openGame({ context, query: '?level=3' });
  await page.keyboard.press('KeyM');
  await muteKept(page, 'yes');
  const kept = await storedSettings(page);
  expect(/^furthest 3 shipped$/m.test(kept), `level 3 is not kept: ${JSON.stringify(kept)}`);
  await page.close();
  page = await openGame({ context });
  const offered = await page.$eval('#continue', (link) => !link.hidden && link.textContent);
  expect(offered === 'Continue at level 3', `the page offers ${JSON.stringify(offered)}`);
  // The game itself read the kept setting: M now turns the sound back on.
  await page.keyboard.press('KeyM');
  await muteKept(page, 'no');
  await page.close();
  page = await openGame({ context, query: '?continue' });
  expect((await page.title()).includes('level 3 of 30'), `?continue starts at "${await page.title()}"`);
  await page.close();
  await context.close();
});

await check('a level past the end of the set is refused in the page\'s words: what ?level= takes', async () => {
  const page = await openGame({ query: '?level=31', until: 'failed' });
  const said = await noticeOf(page);
  const line = 'brickfall: ?level=31: the game has 30 levels; ?level= takes 1 to 30';
  expect(said === line, `the page says "${said}"`);
  await page.close();
});

await check('a kept level past the end of the set is offered as the last level, where ?continue starts', async () => {
  const context = await browser.createBrowserContext();
  // The storage as a player may edit it by hand, before the page reads it.
  const keep = (text) => localStorage.setItem('brickfall/settings.txt', text);
  for (const [kept, offered] of [['29', '29'], ['31', '30'], ['99999', '30']]) {
    const page = await openGame({ context, beforeStart: [keep, `furthest ${kept} shipped\n`] });
    const wanted = `Continue at level ${offered}`;
    let link;
    await waitFor(async () => (link = await page.$eval('#continue', (a) => !a.hidden && a.textContent)) === wanted,
      soonMillis, () => `"${wanted}" for a kept ${kept} (the page offers ${JSON.stringify(link)})`);
    await page.close();
  }
  // The last kept, 99999, is still there for ?continue.
  const page = await openGame({ context, query: '?continue' });
  expect((await page.title()).includes('level 30 of 30'), `?continue starts at "${await page.title()}"`);
  await page.close();
  await context.close();
});

await check('storage that refuses the settings is said on the page, and the game plays on', async () => {
  const page = await openGame({
    beforeStart: [() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    }],
  });
  await page.keyboard.press('KeyM');
  const notice = await waitFor(() => noticeOf(page), soonMillis, 'the notice to say something after M');
  expect(notice === 'The settings could not be kept: the browser refused its storage',
    `the page says "${notice}"`);
  expect(await page.evaluate(() => document.body.dataset.game) === 'playing', 'the game stopped');
  await page.close();
});

await check('a display faster than 60 Hz still gets 60 game frames a second, no more', async () => {
  // Without vsync and the frame-rate limit, Chromium calls back as fast as it
  // draws: a display of 90 Hz or more, here, unless the machine is too busy
  // to draw that fast for a while. It draws only what changes, and so does
  // the game: the pointer moves the paddle at every callback, so every game
  // frame changes something.
  const fast = await launchChromium(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  // Closed however the check ends: a browser left drawing without a limit
  // would take a small machine's time from every check after this one.
  let fastEnough = false;
  const seen = [];
  try {
    const page = await fast.newPage();
    page.on('pageerror', (error) => consoleErrors.push(`fast display: ${error.message}`));
    await page.goto(address);
    await gameSays(page, 'playing', startMillis);
    // The paddle waits still through the serve pause: 2.5 s of game time,
    // which 180 frames of at most 60 a second always cover.
    await gameFrames(page, 180, startMillis);
    // Three seconds of callbacks at a time, timed by the clock rather than by
    // the callbacks themselves, so a stretch in which the busy machine draws
    // nothing ends on time too; measured again until one stretch runs faster
    // than 75 a second or a minute has gone by.
    const deadline = Date.now() + 60_000;
    while (!fastEnough && Date.now() < deadline) {
      const [refreshes, frames] = await page.evaluate(() => new Promise((done) => {
        let callbacks = 0;
        const firstFrames = window.Module.framesShown, start = performance.now();
        const canvas = document.getElementById('canvas');
        let measuring = true;
        const step = () => {
          if (!measuring)
            return;
          ++callbacks;
          const box = canvas.getBoundingClientRect();
          window.dispatchEvent(new MouseEvent('mousemove', {
            clientX: box.left + box.width * (callbacks % 2 ? 0.25 : 0.75), clientY: box.top + box.height / 2,
          }));
          requestAnimationFrame(step);
        };
        // A fixed span on purpose: the rate of callbacks and frames over it is what is measured.
        setTimeout(() => {
          measuring = false;
          const seconds = (performance.now() - start) / 1000;
          done([callbacks / seconds, (window.Module.framesShown - firstFrames) / seconds]);
        }, 3000);
        requestAnimationFrame(step);
      }));
      seen.push(`${refreshes.toFixed(1)} callbacks, ${frames.toFixed(1)} frames`);
      expect(frames <= 61, `${frames} game frames a second at ${refreshes} refreshes a second`);
      fastEnough = refreshes > 75;
      if (fastEnough)
        expect(frames >= 40, `only ${frames} game frames a second at ${refreshes} refreshes a second`);
    }
  } finally {
    await fast.close();
  }
  expect(fastEnough, 'Chromium never called back more than 75 times a second in a minute: no '
    + `faster display to test on (${seen.join('; ')})`);
});

// The recordings replayed in the browser, with their levels put over the
// shipped ones, as the desktop's golden replays run.
const golden = readFileSync(`${replays}/golden.txt`, 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));
const levelFiles = readdirSync(`${replays}/levels`);
// Runs in the page before the game starts: the recording and its levels into
// the game's files, then the options that replay it.
function replayHook(recording, levels) {
  window.brickfallBeforeStart = async (Module) => {
    const bytes = async (url) => new Uint8Array(await (await fetch(url)).arrayBuffer());
    for (const name of levels)
      Module.FS.writeFile(`/resources/${name}`, await bytes(`/replays/levels/${name}`));
    Module.FS.writeFile('/replay.bfr', await bytes(`/replays/${recording}`));
    return ['--replay', '/replay.bfr'];
  };
}
for (const [file, endState] of golden) {
  await check(`the golden replay ${file} ends in its pinned state`, async () => {
    const page = await openGame({ until: 'replayed', beforeStart: [replayHook, file, levelFiles] });
    const line = await page.$eval('#notice', (element) => element.textContent);
    expect(line === `replayed: ${endState}`, `the browser says "${line}"`);
    await page.close();
  });
}

await check('no page logged an error', async () => {
  expect(consoleErrors.length === 0, consoleErrors.join('; '));
});

await browser.close();
server.close();
console.log(failures.length === 0 ? 'every browser check passed'
  : `${failures.length} browser checks failed: ${failures.join('; ')}`);
process.exit(failures.length === 0 ? 0 : 1);
