// The page around the game: checks that the browser can run it, fits the
// canvas to the largest whole scale the window has room for, starts the game
// once its files are in, and says what the game tells it (game over, errors).
'use strict';

const canvas = document.getElementById('canvas');
const notice = document.getElementById('notice');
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

// The largest whole number of screen pixels per game pixel that fits, as in
// the desktop's full screen: counted in device pixels, so a 150% display
// still shows every game pixel as a sharp square.
function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const used = document.getElementById('hint').offsetHeight + 12;
  const room = Math.min(window.innerWidth, window.innerHeight - used) * ratio;
  const scale = Math.max(1, Math.floor(room / gameSide));
  const side = (gameSide * scale / ratio) + 'px';
  canvas.style.width = side;
  canvas.style.height = side;
}

// The furthest level kept in the settings, for "Continue at level N".
function offerContinue() {
  let text = null;
  try {
    text = window.localStorage.getItem('brickfall/settings.txt');
  } catch (error) {
    return; // storage is off: nothing kept to continue from
  }
  const furthest = /^furthest (\d+) shipped$/m.exec(text || '');
  if (furthest && Number(furthest[1]) > 1) {
    document.getElementById('furthest').textContent = furthest[1];
    document.getElementById('continue').hidden = false;
  }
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
    say('game over, click to play again');
    offerContinue();
  } else if (what === 'failed')
    say(line);
  else if (what === 'replayed')
    say('replayed: ' + line);
}

window.Module = {
  canvas,
  onGameEvent,
  showStatus: say, // a line from the game: its settings could not be kept
  print: (line) => console.log(line),
  printErr: (line) => console.warn(line),
  onAbort: (what) => say('The game stopped: ' + what),
  // A test or an embedding page may put files in first and choose the
  // options (window.brickfallBeforeStart, which returns them).
  onRuntimeInitialized: async () => {
    let args = argumentsFromAddress();
    if (window.brickfallBeforeStart)
      args = await window.brickfallBeforeStart(window.Module);
    window.Module.callMain(args);
  },
};

canvas.addEventListener('contextmenu', (event) => event.preventDefault());
window.addEventListener('resize', fitCanvas);
fitCanvas();
offerContinue();
const missing = missingFeature();
if (missing) {
  say(missing);
} else {
  const script = document.createElement('script');
  script.src = 'brickfall.js';
  script.onerror = () => say('The game could not be loaded: brickfall.js is missing beside this page.');
  document.body.appendChild(script);
}
