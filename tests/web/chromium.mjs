// Debian's chromium for the browser test and the browser benchmark: where it is, and how it
// is started headless on the software GL (SwiftShader) without reaching for the network.
import {accessSync, constants} from "node:fs";
import {join} from "node:path";

// UNJAM_CHROMIUM, else chromium on PATH.
export function findChromium() {
  if (process.env.UNJAM_CHROMIUM) return process.env.UNJAM_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  throw new Error("no chromium on PATH; set UNJAM_CHROMIUM");
}

// Without the background traffic a closed network refuses; without its sandbox only as root,
// where it will not start with one. The GL is SwiftShader, Chromium's own software renderer, or
// with "gl-egl" the system's (Mesa's llvmpipe here, the desktop build's renderer too).
export function chromiumArgs(angle = "swiftshader") {
  const args = [`--use-angle=${angle}`, "--enable-unsafe-swiftshader", "--disable-quic",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}
