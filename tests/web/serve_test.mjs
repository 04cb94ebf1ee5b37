// web/serve.mjs against hostile requests and files, over real HTTP on
// 127.0.0.1: links and escapes out of the folder, a FIFO and a device in it,
// methods other than GET and HEAD, a large file to many slow readers, slow
// and many clients, and the command line's errors.
//
//   node tests/web/serve_test.mjs
//
// Needs nothing but node and mkfifo. Every check runs; the process fails if
// any did.
import { execFile, execFileSync, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  closeSync, constants, mkdirSync, mkdtempSync, openSync, readFileSync, rmSync, symlinkSync, unlinkSync,
  writeFileSync, writeSync,
} from 'node:fs';
import { get as httpGet } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveFolder } from '../../web/serve.mjs';
import { check, expect, failures } from './checks.mjs';

const serveScript = fileURLToPath(new URL('../../web/serve.mjs', import.meta.url));


// Polls `condition` until it holds, failing after `deadlineMillis`.
async function waitFor(condition, deadlineMillis, what) {
  const deadline = Date.now() + deadlineMillis;
  while (!(await condition())) {
    if (Date.now() >= deadline)
      throw new Error(`waited ${deadlineMillis / 1000} s in vain for ${what}`);
    await new Promise((done) => setTimeout(done, 25)); // the poll's interval, within the deadline above
  }
}

// The scratch folder: the served site, a second mount, and a secret beside
// them that no request may reach.
const scratch = mkdtempSync(join(tmpdir(), 'serve-test-'));
const site = join(scratch, 'site');
const other = join(scratch, 'other');
const secret = 'the secret outside the folder';
mkdirSync(join(site, 'sub'), { recursive: true });
mkdirSync(other);
writeFileSync(join(scratch, 'outside.txt'), secret);
writeFileSync(join(site, 'index.html'), '<title>the page</title>');
writeFileSync(join(site, 'game.wasm'), Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]));
writeFileSync(join(site, 'notes.txt'), 'notes inside the folder');
writeFileSync(join(other, 'replay.txt'), 'a replay from the second mount');
symlinkSync('notes.txt', join(site, 'inlink.txt'));
symlinkSync('../outside.txt', join(site, 'outlink.txt'));
symlinkSync('/etc', join(site, 'etclink'));
symlinkSync('/dev/zero', join(site, 'zero.data'));
const fifo = join(site, 'fifo.txt');
execFileSync('mkfifo', [fifo]);
// 30 MB written a megabyte at a time, each one different; its hash kept.
const bigSize = 30 * 1024 * 1024;
const bigHash = createHash('sha256');
{
  const out = openSync(join(site, 'big.data'), 'w');
  const megabyte = Buffer.alloc(1024 * 1024);
  for (let m = 0; m < bigSize / megabyte.length; m++) {
    for (let i = 0; i < megabyte.length; i++)
      megabyte[i] = (i * 7 + m * 13) & 255;
    writeSync(out, megabyte);
    bigHash.update(megabyte);
  }
  closeSync(out);
}
const bigDigest = bigHash.digest('hex');

const server = await serveFolder({ '/': site, '/other/': other });
const port = server.address().port;
const address = `http://127.0.0.1:${port}`;
const get = (path, init = {}) => fetch(address + path, { signal: AbortSignal.timeout(10_000), ...init });

// A request written as it is, so that nothing on the way tidies its path,
// answered on a connection that closes: { status, headers, body }.
function raw(method, path, deadlineMillis = 10_000) {
  return new Promise((done, fail) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    const timer = setTimeout(() => { // a deadline: the answer is awaited, this only ends a hang
      socket.destroy();
      fail(new Error(`no answer in ${deadlineMillis / 1000} s to ${method} ${path}`));
    }, deadlineMillis);
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', () => {});
    socket.on('close', () => {
      clearTimeout(timer);
      const all = Buffer.concat(chunks);
      const end = all.indexOf('\r\n\r\n');
      const [statusLine, ...lines] = all.subarray(0, end).toString().split('\r\n');
      const headers = Object.fromEntries(lines.map((line) => {
        const colon = line.indexOf(':');
        return [line.slice(0, colon).toLowerCase(), line.slice(colon + 1).trim()];
      }));
      let body = all.subarray(end + 4);
      if (headers['transfer-encoding'] === 'chunked') { // each chunk's hex size, CRLF, its bytes, CRLF
        const chunksOf = [];
        for (let at = 0, size; (size = parseInt(body.subarray(at, body.indexOf('\r\n', at)).toString(), 16)) > 0;) {
          const start = body.indexOf('\r\n', at) + 2;
          chunksOf.push(body.subarray(start, start + size));
          at = start + size + 2;
        }
        body = Buffer.concat(chunksOf);
      }
      done({ status: Number(statusLine.split(' ')[1]), headers, body });
    });
    socket.write(`${method} ${path} HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n`);
  });
}

try {
  await check('files are served whole with their type, length and no-cache, index.html for a folder', async () => {
    for (const [path, file, type] of [
      ['/', 'index.html', 'text/html; charset=utf-8'],
      ['/game.wasm', 'game.wasm', 'application/wasm'],
      ['/notes.txt', 'notes.txt', 'text/plain; charset=utf-8'],
      ['/inlink.txt', 'notes.txt', 'text/plain; charset=utf-8'], // a link inside the folder is fine
      ['/other/replay.txt', '../other/replay.txt', 'text/plain; charset=utf-8'],
    ]) {
      const response = await get(path);
      const body = Buffer.from(await response.arrayBuffer());
      const expected = readFileSync(join(site, file));
      expect(response.status === 200, `${path}: status ${response.status}`);
      expect(response.headers.get('content-type') === type, `${path}: type ${response.headers.get('content-type')}`);
      expect(response.headers.get('content-length') === String(expected.length),
        `${path}: length ${response.headers.get('content-length')}, the file has ${expected.length}`);
      expect(response.headers.get('cache-control') === 'no-cache',
        `${path}: cache ${response.headers.get('cache-control')}`);
      expect(body.equals(expected), `${path}: the body is not the file's`);
    }
  });

  await check('HEAD answers with the headers of GET and no body', async () => {
    const head = await raw('HEAD', '/notes.txt');
    expect(head.status === 200, `status ${head.status}`);
    expect(head.headers['content-length'] === String('notes inside the folder'.length),
      `length ${head.headers['content-length']}`);
    expect(head.headers['content-type'] === 'text/plain; charset=utf-8', `type ${head.headers['content-type']}`);
    expect(head.body.length === 0, `${head.body.length} bytes of body`);
  });

  await check('what is missing or not a file is 404, a bad encoding 400', async () => {
    for (const [path, status] of [['/missing.txt', 404], ['/sub', 404], ['/sub/', 404], ['/%E0%A4%A', 400]]) {
      const response = await get(path);
      expect(response.status === status, `${path}: status ${response.status}, not ${status}`);
    }
  });

  await check('methods other than GET and HEAD get 405 and what is allowed', async () => {
    for (const method of ['POST', 'DELETE', 'PUT']) {
      const response = await get('/notes.txt', { method });
      expect(response.status === 405, `${method}: status ${response.status}`);
      expect(response.headers.get('allow') === 'GET, HEAD', `${method}: Allow ${response.headers.get('allow')}`);
    }
  });

  // The device last: a server that reads it would fill its memory.
  await check('links out of the folder are refused: to a file, to /etc, to /dev/zero', async () => {
    for (const path of ['/outlink.txt', '/etclink/passwd', '/etclink/hostname', '/zero.data']) {
      const answer = await raw('GET', path);
      expect(answer.status === 403 || answer.status === 404, `${path}: status ${answer.status}`);
      expect(answer.body.length === 0, `${path}: ${answer.body.length} bytes of body`);
    }
  });

  await check('.. and its encodings do not leave the folder', async () => {
    for (const path of ['/../outside.txt', '/%2e%2e/outside.txt', '/..%2foutside.txt', '/%2e%2e%2foutside.txt',
      '/sub/..%2f..%2foutside.txt', '/other/..%2f..%2foutside.txt', '/..%5coutside.txt']) {
      const answer = await raw('GET', path);
      expect(answer.status === 403 || answer.status === 404, `${path}: status ${answer.status}`);
      expect(!answer.body.toString().includes(secret), `${path}: the secret was served`);
    }
  });

  await check('a FIFO in the folder is refused and does not stop the server', async () => {
    try {
      // More at once than node has threads for files.
      const answers = await Promise.all(Array.from({ length: 6 }, () => get('/fifo.txt')));
      for (const response of answers)
        expect(response.status === 403 || response.status === 404, `status ${response.status}`);
      const next = await get('/notes.txt');
      expect(next.status === 200 && (await next.text()) === 'notes inside the folder', `then status ${next.status}`);
    } finally {
      // A server stuck opening or reading the FIFO is let go, so that the
      // other checks run: a writer comes and goes, and it is gone for later
      // requests. (Open for reading and writing, a FIFO never blocks.)
      const writer = openSync(fifo, constants.O_RDWR);
      unlinkSync(fifo);
      closeSync(writer);
    }
  });

  await check('a 30 MB file goes whole to 20 slow readers at once, not into memory for each', async () => {
    const readers = 20;
    const before = process.memoryUsage().rss;
    let peak = before;
    const sampler = setInterval(() => {
      peak = Math.max(peak, process.memoryUsage().rss);
    }, 10);
    try {
      const downloads = Array.from({ length: readers }, () => {
        const download = { paused: false, done: null };
        download.done = new Promise((done, fail) => {
          const request = httpGet({ port, host: '127.0.0.1', path: '/big.data', agent: false }, (response) => {
            download.response = response;
            download.length = response.headers['content-length'];
            const hash = createHash('sha256');
            let received = 0;
            response.on('data', (chunk) => {
              hash.update(chunk);
              received += chunk.length;
              if (!download.paused) {
                download.paused = true;
                response.pause(); // a slow reader: nothing more until all have started
              }
            });
            response.on('end', () => done({ received, digest: hash.digest('hex') }));
            response.on('error', fail);
          });
          request.on('error', fail);
        });
        return download;
      });
      await waitFor(() => downloads.every((download) => download.paused), 60_000,
        'every reader to get its first bytes');
      peak = Math.max(peak, process.memoryUsage().rss);
      const pausedGrowth = peak - before;
      for (const download of downloads)
        download.response.resume();
      let timer;
      const results = await Promise.race([
        Promise.all(downloads.map((download) => download.done)),
        new Promise((done, fail) => {
          timer = setTimeout(() => fail(new Error('the downloads did not end in 180 s')), 180_000); // a deadline: the downloads' end is awaited, this only ends a hang
        }),
      ]).finally(() => clearTimeout(timer));
      for (const [i, { received, digest }] of results.entries()) {
        expect(downloads[i].length === String(bigSize), `reader ${i}: Content-Length ${downloads[i].length}`);
        expect(received === bigSize && digest === bigDigest, `reader ${i}: ${received} bytes, not the file`);
      }
      // Each reader holding the file would be 600 MB; a stream holds a little.
      const megabytes = (bytes) => Math.round(bytes / 1024 / 1024);
      const bound = (readers * bigSize) / 4;
      expect(peak - before < bound, `memory grew by ${megabytes(peak - before)} MB `
        + `(${megabytes(pausedGrowth)} MB while the readers waited), over ${megabytes(bound)} MB`);
    } finally {
      clearInterval(sampler);
    }
  });

  await check('a client that never ends its request is let go', async () => {
    const socket = connect(port, '127.0.0.1');
    socket.on('error', () => {});
    socket.resume(); // what it is told (a 408) is read, so that its end is seen
    let closed = false;
    socket.on('close', () => {
      closed = true;
    });
    socket.write('GET /notes.txt HTTP/1.1\r\nHost: localhost\r\n'); // and never the blank line
    try {
      await waitFor(() => closed, 30_000, 'the server to close the connection');
    } finally {
      socket.destroy();
    }
  });

  await check('no more than 64 connections are held, and it serves again once they go', async () => {
    const sockets = [];
    let turnedAway = 0;
    try {
      for (let i = 0; i < 80; i++) {
        const socket = connect(port, '127.0.0.1').resume();
        socket.on('error', () => {});
        socket.on('close', () => {
          turnedAway++;
        });
        sockets.push(socket);
      }
      // Those turned away go at once; the others stay until the server's
      // timeout for a request that never comes, which lets them all go.
      await waitFor(() => turnedAway >= 16, 20_000, `16 of 80 connections to be turned away (${turnedAway} were)`);
      const held = await new Promise((done, fail) => {
        server.getConnections((error, count) => (error ? fail(error) : done(count)));
      });
      expect(held <= 64 && sockets.length - turnedAway >= 48,
        `${turnedAway} of 80 connections turned away at once, ${held} held`);
    } finally {
      for (const socket of sockets)
        socket.destroy();
    }
    await waitFor(async () => (await get('/notes.txt').catch(() => null))?.status === 200, 20_000,
      'the server to serve again');
  });

  // The command line, run as scripts/web.sh runs it; `args` after its name.
  const serveCommand = (args) => new Promise((done) => {
    execFile(process.execPath, [serveScript, ...args], { timeout: 30_000 }, (error, stdout, stderr) => {
      done({ code: error ? (error.killed ? 'killed after 30 s' : error.code) : 0, stdout, stderr });
    });
  });

  await check('the command line says in one line why it cannot start, and ends with 1 (2 for its usage)', async () => {
    for (const [args, code, says] of [
      [[site, String(port)], 1, `port ${port} is in use`],
      [[site, 'eighty'], 2, 'usage'],
      [[site, '70000'], 2, 'usage'],
      [[], 2, 'usage'],
      [[join(scratch, 'missing')], 1, 'does not exist'],
      [[join(site, 'notes.txt')], 1, 'is not a folder'],
    ]) {
      const run = await serveCommand(args);
      const lines = run.stderr.split('\n').filter((line) => line !== '');
      expect(run.code === code, `${args.join(' ')}: ended with ${run.code}, not ${code}; it said ${run.stderr}`);
      expect(lines.length === 1 && lines[0].includes(says), `${args.join(' ')}: it said ${JSON.stringify(run.stderr)}`);
      expect(run.stdout === '', `${args.join(' ')}: it printed ${JSON.stringify(run.stdout)}`);
    }
  });

  await check('the command line serves the folder and says where', async () => {
    const child = spawn(process.execPath, [serveScript, site, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    child.stdout.on('data', (chunk) => {
      said += chunk;
    });
    child.stderr.on('data', (chunk) => {
      said += chunk;
    });
    try {
      let where;
      await waitFor(() => {
        where = said.match(/http:\/\/127\.0\.0\.1:\d+\//)?.[0];
        return where || child.exitCode !== null;
      }, 30_000, 'the command line to say where it serves');
      expect(where, `it said ${JSON.stringify(said)} and ended with ${child.exitCode}`);
      const response = await fetch(`${where}notes.txt`, { signal: AbortSignal.timeout(10_000) });
      expect(response.status === 200 && (await response.text()) === 'notes inside the folder',
        `${where}notes.txt: status ${response.status}`);
    } finally {
      child.kill();
    }
  });
} finally {
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}

console.log(failures.length === 0 ? 'every serve check passed'
  : `${failures.length} serve checks failed: ${failures.join('; ')}`);
process.exit(failures.length === 0 ? 0 : 1);
