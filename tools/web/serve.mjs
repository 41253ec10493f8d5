// A small static server for the browser build: `node tools/web/serve.mjs --dir build-web
// [--host 127.0.0.1] [--port 8080]`. Loopback unless another address is asked for. Files are
// sent gzipped to browsers that take it (the wasm and the packed assets shrink a lot), and
// nothing outside the folder is ever served.
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {gzipSync} from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
};

export function parseArgs(argv) {
  const options = {dir: "build-web", host: "127.0.0.1", port: 8080};
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${name} needs a value`);
    if (name === "--dir") options.dir = value;
    else if (name === "--host") options.host = value;
    else if (name === "--port") options.port = Number(value);
    else throw new Error(`unknown option ${name}`);
  }
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535)
    throw new Error(`--port must be 0..65535`);
  return options;
}

// Starts serving; resolves to the server once it listens (port 0 picks a free one).
export function serve({dir, host, port}) {
  const root = resolve(dir);
  const gzipped = new Map();  // path -> {mtimeMs, body}
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, "http://localhost");
      let path = normalize(join(root, decodeURIComponent(url.pathname)));
      if (path !== root && !path.startsWith(root + sep)) {
        response.writeHead(403).end();
        return;
      }
      let info = await stat(path);
      if (info.isDirectory()) {
        path = join(path, "index.html");
        info = await stat(path);
      }
      const headers = {
        "Content-Type": TYPES[extname(path)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      };
      let body;
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        let cached = gzipped.get(path);
        if (!cached || cached.mtimeMs !== info.mtimeMs) {
          cached = {mtimeMs: info.mtimeMs, body: gzipSync(await readFile(path), {level: 6})};
          gzipped.set(path, cached);
        }
        body = cached.body;
        headers["Content-Encoding"] = "gzip";
      } else {
        body = await readFile(path);
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch (error) {
      response.writeHead(error.code === "ENOENT" ? 404 : 500).end();
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolvePromise(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (error) {
    console.error(`serve: ${error.message}`);
    process.exit(2);
  }
  const server = await serve(options);
  const {port} = server.address();
  console.log(`Serving ${resolve(options.dir)} on http://${options.host}:${port}/ (Ctrl+C stops)`);
}
