// Runs the browser build's render benchmark (build-web/bench/render-bench.html) in Debian's
// headless chromium and prints its line with the GL it ran on: Mesa's llvmpipe through ANGLE,
// the software renderer the desktop's BM_RenderBusyBoard draws with, so the two compare; with
// --swiftshader, the software GL the browser test uses.
//   node bench/web/render-bench.mjs      (after ./unjam.sh web-build; ./unjam.sh web-bench)
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";

import {chromium} from "playwright-core";

import {serve} from "../../tools/web/serve.mjs";
import {chromiumArgs, findChromium} from "../../tests/web/chromium.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const server = await serve({dir: process.env.UNJAM_WEB_DIR || join(root, "build-web"),
                            host: "127.0.0.1", port: 0});
const angle = process.argv.includes("--swiftshader") ? "swiftshader" : "gl-egl";
const browser = await chromium.launch({executablePath: findChromium(), headless: true,
                                       args: [...chromiumArgs(angle), "--ignore-gpu-blocklist"]});
try {
  const page = await browser.newPage({viewport: {width: 540, height: 960}});
  await page.goto(`http://127.0.0.1:${server.address().port}/bench/render-bench.html`);
  await page.waitForFunction(() => window.programExit !== undefined, null, {timeout: 120000});
  const [code, lines, gl] = await page.evaluate(() => {
    const context = document.createElement("canvas").getContext("webgl2");
    const info = context.getExtension("WEBGL_debug_renderer_info");
    return [window.programExit, window.programLines,
            context.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : context.RENDERER)];
  });
  for (const line of lines) console.log(line);
  console.log(`on ${gl}`);
  process.exitCode = code;
} finally {
  await browser.close();
  server.close();
}
