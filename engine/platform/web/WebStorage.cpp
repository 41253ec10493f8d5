// IndexedDB behind the store: Emscripten's IDBFS, synced after each commit.
#include "engine/platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include "engine/App/Application.h"
#include "engine/Storage/KeyValueStore.h"

namespace Engine {

namespace {

// One IndexedDB transaction, queued before this returns and committed at once, so it still
// lands when the page is being closed: every file of the folder in Emscripten's IDBFS layout,
// and the removal of those that are gone. (FS.syncfs reads the database before it writes, and
// a closing page does not live that long.)
// clang-format off
EM_JS(int, WriteFolderToIndexedDb, (const char* folder), {
    var root = UTF8ToString(folder);
    var db = IDBFS.dbs[root];
    if (!db) return 0;  // the page could not open it at start-up: the record stays in memory
    var stored = Module["unjamStoredPaths"] || (Module["unjamStoredPaths"] = {});
    var present = {};
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    function walk(dir) {
        FS.readdir(dir).forEach(function(name) {
            if (name === "." || name === "..") return;
            var path = dir + "/" + name;
            var stat = FS.stat(path);
            var entry = {"timestamp": stat.mtime, "mode": stat.mode};
            if (FS.isFile(stat.mode)) entry["contents"] = FS.readFile(path);
            if (!FS.isFile(stat.mode) && !FS.isDir(stat.mode)) return;
            store.put(entry, path);
            present[path] = true;
            if (FS.isDir(stat.mode)) walk(path);
        });
    }
    walk(root);
    Object.keys(stored).forEach(function(path) {
        if (!present[path]) store.delete(path);
    });
    Module["unjamStoredPaths"] = present;
    transaction.oncomplete = function() {
        if (Module["onStorageSynced"]) Module["onStorageSynced"]();
    };
    transaction.onerror = function() {
        console.error("Saving to IndexedDB failed: " + transaction.error);
    };
    if (transaction.commit) transaction.commit();
    return 1;
});
// clang-format on

}  // namespace

void WebStorage::Install() {
    Application::SetDataDir(kDataDir);
    KeyValueStore::SetCommittedHook([](const std::filesystem::path&) { Flush(); });
}

void WebStorage::Flush() {
    WriteFolderToIndexedDb(kDataDir);
}

}  // namespace Engine
