// Runs inside the game's loader before main: the writable folder /data comes back from
// IndexedDB first, so the game opens its saved record.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("unjam-data");
  FS.syncfs(true, function (error) {
    // A browser without IndexedDB (private modes) still plays, keeping the record in memory.
    if (error) console.warn("The saved record cannot be read from IndexedDB: " + error);
    // What IndexedDB holds now, so a later save can remove what is gone.
    const stored = {};
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === "." || name === "..") return;
        stored[dir + "/" + name] = true;
        if (FS.isDir(FS.stat(dir + "/" + name).mode)) walk(dir + "/" + name);
      });
    })("/data");
    Module["unjamStoredPaths"] = stored;
    removeRunDependency("unjam-data");
  });
});
