// A static file server for the page, on 127.0.0.1 only: nothing but regular
// files from the folders it is given, no listing, nothing outside them (not
// through a symbolic link either), and nothing but GET and HEAD.
//
//   node web/serve.mjs FOLDER [PORT]    # prints the address once listening
//
// The tests import serveFolder to serve the page and their own files.
import { createServer } from 'node:http';
import { constants } from 'node:fs';
import { access, open, realpath, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', // streaming compilation needs exactly this
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ogg': 'audio/ogg', // the sounds, and their WAVs for a browser that cannot decode Vorbis
  '.wav': 'audio/wav',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

const within = (root, file) => file === root || file.startsWith(root.endsWith(sep) ? root : root + sep);

// The answer to one request: a status alone, or the file streamed.
async function answer(request, response, mounts, prefixes) {
  const status = (code, headers) => response.writeHead(code, { ...headers, 'Content-Length': 0 }).end();
  if (request.method !== 'GET' && request.method !== 'HEAD')
    return status(405, { Allow: 'GET, HEAD' });
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    return status(400);
  }
  const prefix = prefixes.find((p) => path.startsWith(p));
  if (prefix === undefined)
    return status(404);
  const root = resolve(mounts[prefix]);
  let file = resolve(join(root, path.slice(prefix.length)));
  if (path.endsWith('/'))
    file = join(file, 'index.html');
  if (!within(root, file))
    return status(403);
  let handle;
  let size;
  try {
    // A link may point anywhere: what it points to must be in the folder too.
    const real = await realpath(file);
    if (!within(await realpath(root), real))
      return status(403);
    // Opened without blocking and looked at once open, so that a FIFO cannot
    // hold the server and a device never counts as a file; nor is a link
    // followed that was put in place since.
    handle = await open(real, constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOFOLLOW);
    const stats = await handle.stat();
    if (!stats.isFile())
      throw new Error('not a regular file');
    size = stats.size;
  } catch {
    await handle?.close();
    return status(404);
  }
  response.writeHead(200, {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    'Content-Length': size,
    'Cache-Control': 'no-cache',
  });
  if (request.method === 'HEAD' || size === 0) {
    response.end();
    await handle.close();
    return;
  }
  // Streamed as fast as the client takes it, never the whole file in memory;
  // no more than the size announced, should the file grow meanwhile.
  pipeline(handle.createReadStream({ end: size - 1 }), response, () => {});
}

// mounts: { '/': folder, '/other/': folder2 }, the longest prefix first.
// Rejects if a folder cannot be read or the port cannot be listened on.
export async function serveFolder(mounts, port = 0) {
  for (const folder of Object.values(mounts)) {
    if (!(await stat(folder)).isDirectory())
      throw new Error(`${folder} is not a folder`);
    await access(folder, constants.R_OK | constants.X_OK);
  }
  const prefixes = Object.keys(mounts).sort((a, b) => b.length - a.length);
  // Slow or idle clients are let go, and only so many are served at once.
  const limits = { headersTimeout: 10_000, requestTimeout: 20_000, connectionsCheckingInterval: 1_000 };
  const server = createServer(limits, (request, response) => {
    answer(request, response, mounts, prefixes).catch(() => {
      if (response.headersSent)
        response.destroy();
      else
        response.writeHead(500).end();
    });
  });
  server.maxConnections = 64;
  server.timeout = 60_000; // a client that takes nothing for a minute is gone
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', fail);
      done(server);
    });
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, portText = '8000', ...rest] = process.argv.slice(2);
  const port = Number(portText);
  if (!folder || rest.length || !/^\d+$/.test(portText) || port > 65535) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]   (PORT a number up to 65535)');
    process.exit(2);
  }
  try {
    const server = await serveFolder({ '/': folder }, port);
    console.log(`Brickfall is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
  } catch (error) {
    // One line on what went wrong, not a stack trace.
    const reason = error.syscall === 'listen'
      ? (error.code === 'EADDRINUSE' ? `port ${port} is in use` : `cannot listen on port ${port} (${error.code})`)
      : error.code === 'ENOENT' ? `${folder} does not exist`
        : error.code === 'EACCES' ? `${folder} cannot be read`
          : error.message;
    console.error(`serve.mjs: ${reason}`);
    process.exit(1);
  }
}
