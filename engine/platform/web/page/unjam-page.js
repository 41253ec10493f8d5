// The page around the game: the loading bar, the back key as Escape, the offline cache, and
// what the page's tests and figures read: the first-frame time (window.unjamFirstFrameMs),
// the time the game has run (window.unjamRunSeconds()) and the saves copied to IndexedDB
// (window.unjamStorageSyncs).
(function () {
  "use strict";
  const loading = document.getElementById("loading");
  const fill = loading.querySelector(".fill");
  const status = loading.querySelector(".status");

  function fail(text) {
    loading.classList.add("failed");
    loading.style.display = "";
    status.textContent = text;
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    // The loader reports "Downloading data... (loaded/total)" while the assets arrive.
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, "");
    },
    onFirstFrame: function () {
      window.unjamFirstFrameMs = performance.now();
      loading.style.display = "none";
    },
    onAbort: function (what) { fail("The game stopped: " + what); },
    onStartFailed: function (reason) { fail("The game cannot start: " + reason); },
    onStorageSynced: function () { window.unjamStorageSyncs = (window.unjamStorageSyncs || 0) + 1; },
  };
  // Seconds the game has run, whatever its time scale (0 until the first frame).
  window.unjamRunSeconds = function () { return Module.unjamRunTime || 0; };

  // The phone's back key leaves the page unless there is a page state to go back from: keep
  // one pushed, and turn each back into the Escape the game reads as back.
  history.pushState({unjam: true}, "");
  window.addEventListener("popstate", function () {
    history.pushState({unjam: true}, "");
    window.dispatchEvent(new KeyboardEvent("keydown", {key: "Escape", code: "Escape"}));
  });

  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("unjam-sw.js").catch(function (error) {
      console.warn("Offline play is not available: " + error);
    });
  }
})();
