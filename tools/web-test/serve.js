// A small static server for the web build: the right types for wasm and the asset bundle,
// gzip when the browser takes it, no caching (a rebuilt page is always the one loaded).
//   node serve.js DIR [PORT] [HOST]     (PORT 0: any free port; prints the address)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

function serve(dir, port = 0, host = '127.0.0.1') {
  const root = path.resolve(dir);
  const gzipped = new Map(); // file -> {mtime, body}
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) { res.writeHead(403); res.end(); return; }
    if (file === root || file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404); res.end('not found'); return; }
      const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-store'};
      const body = fs.readFileSync(file);
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        let z = gzipped.get(file);
        if (!z || z.mtime !== st.mtimeMs) {
          z = {mtime: st.mtimeMs, body: zlib.gzipSync(body, {level: 9})};
          gzipped.set(file, z);
        }
        headers['Content-Encoding'] = 'gzip';
        res.writeHead(200, headers);
        res.end(z.body);
      } else {
        res.writeHead(200, headers);
        res.end(body);
      }
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

module.exports = {serve};

if (require.main === module) {
  const [dir, port, host] = process.argv.slice(2);
  serve(dir || '.', Number(port || 8080), host || '127.0.0.1').then((s) => {
    const a = s.address();
    console.log(`http://${a.address}:${a.port}/`);
  });
}
