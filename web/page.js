// The page around the game: checks that the browser can run it, fits the
// canvas to the screen, starts the game once its files are in, says what
// the game tells it (game over, errors), speaks to the input in use, and
// keeps the game's files for a visit with no network (service-worker.js).
'use strict';

const canvas = document.getElementById('canvas');
const notice = document.getElementById('notice');
const hint = document.getElementById('hint');
const pauseButton = document.getElementById('pause');
const gameSide = 768; // game pixels

function say(text) {
  notice.textContent = text;
}

// What the game needs that a browser may lack, in the player's words.
function missingFeature() {
  if (typeof WebAssembly !== 'object')
    return 'This browser cannot run WebAssembly, which the game is built as. '
      + 'Try a current Firefox, Chrome or Safari.';
  const probe = document.createElement('canvas');
  if (!probe.getContext('webgl'))
    return 'This browser gives the page no WebGL, which the game draws with. '
      + 'Turn on hardware acceleration in its settings, or try another browser.';
  return '';
}

// ---- the fit ------------------------------------------------------------

// Turned sideways with this much room on each side of a square field, the
// hint and the links go beside it and the field takes the screen's height.
const sideColumn = 120; // CSS pixels
// A whole number of screen pixels per game pixel keeps every game pixel an
// exact square; it is taken where it fills this share of the room at least,
// and otherwise the whole room, scaled the sharp way (web_draw.cpp).
const wholeScaleShare = 0.9;

// The page's room inside the screen's notches and rounded corners.
function safeRoom() {
  const insets = getComputedStyle(document.getElementById('safe-area'));
  const inset = (side) => parseFloat(insets[`padding-${side}`]) || 0;
  return {
    width: document.documentElement.clientWidth - inset('left') - inset('right'),
    height: window.innerHeight - inset('top') - inset('bottom'),
  };
}

// The canvas's size in the screen's own pixels for a room of `room` CSS
// pixels each way.
function canvasPixelsFor(room, ratio) {
  const screenPixels = Math.max(gameSide / 4, Math.floor(room * ratio));
  const whole = Math.floor(screenPixels / gameSide);
  return whole >= 1 && whole * gameSide >= wholeScaleShare * screenPixels
    ? whole * gameSide : screenPixels;
}

// Sized from the viewport as it is now, on every change of size or
// orientation: never wider than the screen, so nothing scrolls sideways.
function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const safe = safeRoom();
  const sideways = safe.width >= safe.height + 2 * sideColumn;
  document.body.dataset.layout = sideways ? 'side' : 'column';
  const room = sideways
    ? Math.min(safe.height, safe.width - 2 * sideColumn)
    : Math.min(safe.width, safe.height - document.getElementById('bar').offsetHeight - 12);
  const pixels = canvasPixelsFor(room, ratio);
  if (canvas.width !== pixels) {
    canvas.width = pixels; // the game puts its picture on it again at its next frame
    canvas.height = pixels;
  }
  const side = `${pixels / ratio}px`;
  canvas.style.width = side;
  canvas.style.height = side;
}

// ---- the input in use -----------------------------------------------------

const hints = {
  mouse: 'click to play; P pauses; Esc quits',
  touch: 'drag to steer, tap to serve',
  pad: 'stick or d-pad steers; A serves; Start pauses',
};
const playAgain = { mouse: 'click', touch: 'tap', pad: 'press A' };

function inputInUse(input) {
  if (document.body.dataset.input === input)
    return;
  document.body.dataset.input = input;
  hint.textContent = hints[input];
  if (document.body.dataset.game === 'over')
    say(`game over, ${playAgain[input]} to play again`);
  fitCanvas(); // the bar may have grown a button
}

function followTheInputInUse() {
  // Pointer events say which kind of pointer moved; the mouse events a
  // browser makes up from a tap are not among them.
  window.addEventListener('pointerdown', (event) => inputInUse(event.pointerType === 'mouse' ? 'mouse' : 'touch'), true);
  window.addEventListener('pointermove', (event) => {
    if (event.pointerType === 'mouse' && (event.movementX || event.movementY))
      inputInUse('mouse');
  }, true);
  window.addEventListener('keydown', () => inputInUse('mouse'), true);
  window.addEventListener('gamepadconnected', () => inputInUse('pad'));
  if (window.matchMedia('(pointer: coarse)').matches)
    inputInUse('touch');
}

// The game holds a pause, or plays on: the pause button says which it does.
function onPaused(paused) {
  if (paused)
    document.body.dataset.paused = '';
  else
    delete document.body.dataset.paused;
  pauseButton.setAttribute('aria-label', paused ? 'Play on' : 'Pause the game');
}

// ---- the game -------------------------------------------------------------

// How many levels the game's set has, once the game has said (onSetLevels):
// until then the page does not know how far a kept level may go.
let levelsInSet = 0;

// The furthest level kept in the settings, for "Continue at level N": held
// to the set's last level, where the game itself starts --continue when the
// kept level is past it (storage edited by hand, or kept by a longer set).
function offerContinue() {
  if (levelsInSet === 0)
    return;
  let text = null;
  try {
    text = window.localStorage.getItem('brickfall/settings.txt');
  } catch (error) {
    return; // storage is off: nothing kept to continue from
  }
  const furthest = /^furthest (\d+) shipped$/m.exec(text || '');
  const level = furthest ? Math.min(Number(furthest[1]), levelsInSet) : 0;
  if (level > 1) {
    document.getElementById('furthest').textContent = String(level);
    document.getElementById('continue').hidden = false;
  }
}

function onSetLevels(count) {
  levelsInSet = count;
  offerContinue();
}

// The options the address asks for: ?continue, or ?level=N.
function argumentsFromAddress() {
  const asked = new URLSearchParams(window.location.search);
  if (asked.has('continue'))
    return ['--continue'];
  const level = asked.get('level');
  if (level && /^[1-9][0-9]{0,3}$/.test(level))
    return ['--level', level];
  return [];
}

function onGameEvent(what, line) {
  document.body.dataset.game = what; // for the page's style and its tests
  if (what === 'playing')
    say('');
  else if (what === 'over') {
    say(`game over, ${playAgain[document.body.dataset.input]} to play again`);
    offerContinue();
  } else if (what === 'failed')
    say(line);
  else if (what === 'replayed')
    say('replayed: ' + line);
}

window.Module = {
  canvas,
  onGameEvent,
  onSetLevels,
  onPaused,
  showStatus: say, // a line from the game: its settings could not be kept
  print: (line) => console.log(line),
  printErr: (line) => console.warn(line),
  onAbort: (what) => say('The game stopped: ' + what),
  // A test or an embedding page may put files in first and choose the
  // options (window.brickfallBeforeStart, which returns them).
  onRuntimeInitialized: async () => {
    performance.mark('brickfall: compiled, files in');
    let args = argumentsFromAddress();
    if (window.brickfallBeforeStart)
      args = await window.brickfallBeforeStart(window.Module);
    window.Module.callMain(args);
    performance.mark('brickfall: started');
  },
};

// Kept after the first visit, for the next one with no network. Only a page
// served over HTTP(S) has a service worker; a failure leaves the page as it is.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext)
    return;
  navigator.serviceWorker.register('service-worker.js').catch((error) => {
    console.warn(`The game's files are not kept for playing offline: ${error.message}`);
  });
}

// Whatever can wait for the first frame waits for it, so as not to take
// the network and the processor from it.
function afterTheFirstFrame(then) {
  const watch = () => {
    if (window.Module.framesShown > 0) {
      performance.mark('brickfall: first frame');
      then();
    } else {
      requestAnimationFrame(watch);
    }
  };
  requestAnimationFrame(watch);
}

canvas.addEventListener('contextmenu', (event) => event.preventDefault());
for (const change of ['resize', 'orientationchange'])
  window.addEventListener(change, fitCanvas);
if (window.visualViewport)
  window.visualViewport.addEventListener('resize', fitCanvas);
new ResizeObserver(fitCanvas).observe(document.getElementById('bar'));
followTheInputInUse();
fitCanvas();
const missing = missingFeature();
if (missing) {
  say(missing);
} else {
  const script = document.createElement('script');
  script.src = 'brickfall.js';
  script.onerror = () => say('The game could not be loaded: brickfall.js is missing beside this page.');
  document.body.appendChild(script);
  // The worker fetches every file again to keep it.
  afterTheFirstFrame(keepForOffline);
}
