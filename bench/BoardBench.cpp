// Board speed: reading and building a 12 × 20 map with 30 vehicles, and one frame of that
// board with every car driving.
#include <benchmark/benchmark.h>

#include "app/BoardSession.h"
#include "bench/BenchMaps.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Managers/PuzzleCarManager.h"

namespace {

void BM_BuildBusyBoard(benchmark::State& state) {
    const std::string text = BenchMaps::Busy();
    BenchMaps::UseBenchDataFolder();
    for (auto _ : state) {
        // The session is local to the iteration, so the time includes tearing it down as well as
        // building it. The map text is made outside the loop and costs nothing here.
        BoardSession session;
        std::string error;
        if (!session.LoadText(text, "Busy", error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(session.Board());
    }
}
BENCHMARK(BM_BuildBusyBoard)->Unit(benchmark::kMillisecond);

void BM_FrameAllCarsDriving(benchmark::State& state) {
    BenchMaps::UseBenchDataFolder();
    const std::string text = BenchMaps::Busy();
    std::unique_ptr<BoardSession> session;
    auto start = [&] {
        // Without this, make_unique would construct the new session before the assignment
        // destroyed the old one, and two would exist for a moment.
        session.reset();  // one session at a time: the managers are single instances
        session = std::make_unique<BoardSession>();
        std::string error;
        session->LoadText(text, "Busy", error);
        for (CarBehaviour* car : session->Board()->ListCars)
            car->OnSetupMove();
        session->platform().RunFrames(2);  // past the start-of-move frame
    };
    // A single listed car that no longer moves makes this false, which triggers a fresh board, so
    // each timed frame starts with every listed car moving. The check itself runs inside the timed
    // part.
    auto driving = [&] {
        for (CarBehaviour* car : session->Board()->ListCars) {
            if (!car->Movement->isMove) return false;
        }
        return true;
    };
    start();
    for (auto _ : state) {
        if (!driving()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        session->scene().Step(1.0f / 60);
    }
}
BENCHMARK(BM_FrameAllCarsDriving)->Unit(benchmark::kMicrosecond);

// The cars here drive at each other, so the board is renewed after a number of frames rather than
// when a car stops.
void BM_FrameMixedBoard(benchmark::State& state) {
    BenchMaps::UseBenchDataFolder();
    const std::string text = BenchMaps::Mixed();
    std::unique_ptr<BoardSession> session;
    long long started = 0;
    auto start = [&] {
        session.reset();
        session = std::make_unique<BoardSession>();
        std::string error;
        if (!session->LoadText(text, "Mixed", error)) state.SkipWithError(error.c_str());
        for (CarBehaviour* car : session->Board()->ListCars)
            car->OnSetupMove();
        session->platform().RunFrames(2);
        // Counted after the two warm-up frames, so they do not shorten the timed stretch.
        started = session->scene().Clock().frameCount;
    };
    start();
    for (auto _ : state) {
        // The test comes before the step: differences 0 to 180 each run a frame and 181 restarts,
        // so one board serves 181 timed frames. The rebuild is kept off the clock.
        if (session->scene().Clock().frameCount - started > 180) {  // three seconds of play
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        session->scene().Step(1.0f / 60);
    }
    // Taken after the loop because start() replaces the session, which would leave an earlier
    // reference dangling. The counters therefore describe the last board as it stands at the end.
    PuzzleCarManager& board = *session->Board();
    state.counters["vehicles"] = static_cast<double>(board.ListCars.size());
    state.counters["pedestrians"] = static_cast<double>(board.ListPedestrians.size());
    state.counters["lights"] = static_cast<double>(board.ListTrafficLight.size());
    state.counters["helicopters"] = static_cast<double>(board.Listhelicopters.size());
}
BENCHMARK(BM_FrameMixedBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
