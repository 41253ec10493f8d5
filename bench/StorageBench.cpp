// The cost of committing the player's progress: one changed record and one flag, then Save,
// as after every completed map, claimed reward, purchase and settings change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
    fs::path dir = fs::temp_directory_path() / ("unjam-bench-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_StoreCommit(benchmark::State& state) {
    const fs::path dir = FreshFolder();
    {
        Engine::KeyValueStore store(dir / "prefs.sqlite");
        // About the size of a player record with a few boosters in the inventory.
        const std::string record(420, 'x');
        int level = 0;
        for (auto _ : state) {
            store.SetString("USER_DATA_PREF", record + std::to_string(++level));
            store.SetInt("IS_UNLOCK_HINT", level & 1);
            if (!store.Save()) state.SkipWithError("the store did not save");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
