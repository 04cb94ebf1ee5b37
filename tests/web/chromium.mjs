// Debian's Chromium driven by puppeteer-core: headless, WebGL drawn by
// SwiftShader (through ANGLE: --use-gl=swiftshader gives a blank canvas),
// and none of the browser's own network traffic, which this machine refuses.
import puppeteer from 'puppeteer-core';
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

// After `count` more animation frames of the page's.
export function nextFrames(page, count) {
  return page.evaluate((frames) => new Promise((done) => {
    const step = () => (--frames <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

// The canvas as shown, one screen pixel per game pixel at scale 1: a PNG
// of the page's own rendering, decoded.
export async function canvasPixels(page) {
  const canvas = await page.$('#canvas');
  return PNG.sync.read(Buffer.from(await canvas.screenshot({ type: 'png' })));
}
