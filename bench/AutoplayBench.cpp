// The automatic player on a board of 200 vehicles: game time played per second of wall time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/AutoplayPlayer.h"
#include "app/BoardSession.h"
#include "bench/BenchMaps.h"
#include "engine/Core/Scene.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"

namespace {

void BM_AutoplayStreetGrid200(benchmark::State& state) {
    // The map is made once, before the loop. StreetGrid may place fewer than the 200 cars asked
    // for, so the vehicles counter reports what the board really holds.
    const std::string text = BenchMaps::StreetGrid(40, 60, 200, 20);
    double game = 0.0, wall = 0.0;
    int won = 0, vehicles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BoardSession session;
        std::string error;
        if (!session.LoadText(text, "StreetGrid200", error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        session.Gameplay().CurrentMoves = 1000;
        AutoplayPlayer player(session);
        vehicles = session.Board() ? static_cast<int>(session.Board()->ListCars.size()) : 0;
        state.ResumeTiming();
        // This clock brackets PlayMap alone, the same span that outcome.seconds covers, so the
        // ratio below leaves out loading the board.
        const auto start = std::chrono::steady_clock::now();
        MapOutcome outcome = player.PlayMap(1000);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += outcome.seconds;
        won += outcome.won ? 1 : 0;
    }
    state.counters["vehicles"] = vehicles;
    state.counters["won"] = won;
    // Both sums run over all finished iterations: 90 seconds of game in 1.5 seconds of wall time
    // gives 60. The guard covers a loop that stopped before any play.
    state.counters["speedRatio"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_AutoplayStreetGrid200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
