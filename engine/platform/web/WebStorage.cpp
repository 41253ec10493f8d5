// IndexedDB behind the store: Emscripten's IDBFS, synced after each commit.
#include "engine/platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include "engine/App/Application.h"
#include "engine/Storage/KeyValueStore.h"

namespace Engine {

namespace {

EM_JS(void, SyncDataToIndexedDb, (), {
    const state = Module["unjamSync"] || (Module["unjamSync"] = {running : false, again : false});
    if (state.running) {
        state.again = true;
        return;
    }
    const run = () = > {
        state.running = true;
        state.again = false;
        FS.syncfs(
            false, (error) = > {
                state.running = false;
                if (error) console.error("Saving to IndexedDB failed: " + error);
                if (state.again) {
                    run();
                } else if (Module["onStorageSynced"]) {
                    Module["onStorageSynced"]();
                }
            });
    };
    run();
});

}  // namespace

void WebStorage::Install() {
    Application::SetDataDir(kDataDir);
    KeyValueStore::SetCommittedHook([](const std::filesystem::path&) { Flush(); });
}

void WebStorage::Flush() {
    SyncDataToIndexedDb();
}

}  // namespace Engine
