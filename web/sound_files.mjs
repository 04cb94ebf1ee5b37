// The page's sounds: each WAV of resources/ encoded as Ogg Vorbis for the
// page to fetch and decode after the first frame (a tenth of the bytes),
// the WAV itself beside it for a browser that cannot decode Vorbis, and a
// list the game reads at its start instead of the WAV files, which are not
// in brickfall.data. One line a sound:
//
//   resources/NAME.wav DIGEST RATE CHANNELS FRAMES
//
// DIGEST is the FNV-1a 64 of the WAV's bytes in hex, which a recording notes
// as if the game had read the file, so recordings made on the desktop replay
// in the page and back; RATE, CHANNELS and FRAMES are the WAV's own, which
// the page takes from the decoded Vorbis (Vorbis adds no encoder delay: a
// sound's first frame decodes first, in time).
//
//   node web/sound_files.mjs OGGENC RESOURCES SOUNDS_FOLDER LIST
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';

const [oggenc, resources, soundsFolder, listFile] = process.argv.slice(2);
if (!listFile) {
  console.error('usage: node web/sound_files.mjs OGGENC RESOURCES SOUNDS_FOLDER LIST');
  process.exit(2);
}

function fnv1a64(bytes) {
  let hash = 14695981039346656037n;
  for (const byte of bytes)
    hash = ((hash ^ BigInt(byte)) * 1099511628211n) & 0xffffffffffffffffn;
  return hash.toString(16).padStart(16, '0');
}

// The rate, channels and samples of a PCM WAV, from its chunks, as 16-bit.
function wavSamples(bytes, name) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tag = (at) => String.fromCharCode(...bytes.subarray(at, at + 4));
  if (tag(0) !== 'RIFF' || tag(8) !== 'WAVE')
    throw new Error(`${name}: not a WAV file`);
  let format = null;
  for (let at = 12; at + 8 <= bytes.length;) {
    const size = view.getUint32(at + 4, true);
    if (tag(at) === 'fmt ') {
      format = { channels: view.getUint16(at + 10, true), rate: view.getUint32(at + 12, true),
        bits: view.getUint16(at + 22, true) };
    } else if (tag(at) === 'data' && format) {
      const width = format.bits / 8;
      const frames = Math.floor(Math.min(size, bytes.length - at - 8) / (format.channels * width));
      const samples = new Int16Array(frames * format.channels);
      for (let i = 0; i < samples.length; ++i)
        samples[i] = width === 2 ? view.getInt16(at + 8 + 2 * i, true) : (bytes[at + 8 + i] - 128) * 256;
      return { ...format, frames, samples };
    }
    at += 8 + size + (size & 1);
  }
  throw new Error(`${name}: no PCM data`);
}

// Silence after each sound, in frames. Chromium's decoder drops up to a
// block's worth of a Vorbis stream's last frames (128 of these sounds' 44.1
// kHz), though never its first: the page takes the WAV's frames from the
// start of what it decodes, and what is lost is this silence.
const silenceAfter = 2048;

mkdirSync(soundsFolder, { recursive: true });
const lines = [];
for (const file of readdirSync(resources).filter((name) => name.endsWith('.wav')).sort()) {
  const source = join(resources, file);
  const bytes = readFileSync(source);
  const sound = wavSamples(bytes, file);
  const name = basename(file, '.wav');
  const padded = new Int16Array((sound.frames + silenceAfter) * sound.channels);
  padded.set(sound.samples);
  // A fixed stream serial number, so one set of sounds always gives the same
  // bytes and the service worker's hashes change only with the sounds.
  execFileSync(oggenc, ['--quiet', '--quality', '4', '--serial', '1', '--raw', '--raw-bits=16',
    `--raw-chan=${sound.channels}`, `--raw-rate=${sound.rate}`, '--raw-endianness=0',
    '--output', join(soundsFolder, `${name}.ogg`), '-'],
  { input: Buffer.from(padded.buffer) });
  copyFileSync(source, join(soundsFolder, `${name}.wav`));
  lines.push(`resources/${file} ${fnv1a64(bytes)} ${sound.rate} ${sound.channels} ${sound.frames}`);
}
writeFileSync(listFile, lines.join('\n') + '\n');
