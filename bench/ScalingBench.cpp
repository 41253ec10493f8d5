// How frame, touch and build costs grow with the board: the same generated street grid at 10,
// 200, 800 and 1,750 vehicles (12 × 20, 40 × 60, 80 × 120 and 160 × 240 cells).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/BoardSession.h"
#include "bench/BenchMaps.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Managers/PuzzleCarManager.h"

namespace {

struct GridSize {
    int width, height;
};

GridSize SizeFor(int vehicles) {
    if (vehicles <= 10) return {12, 20};
    if (vehicles <= 200) return {40, 60};
    if (vehicles <= 800) return {80, 120};
    return {160, 240};
}

std::string GridFor(benchmark::State& state) {
    auto vehicles = static_cast<int>(state.range(0));
    GridSize size = SizeFor(vehicles);
    std::string text = BenchMaps::StreetGrid(size.width, size.height, vehicles);
    if (text.empty()) state.SkipWithError("the vehicles do not fit the grid");
    return text;
}

std::unique_ptr<BoardSession> Built(benchmark::State& state, const std::string& text) {
    BenchMaps::UseBenchDataFolder();
    auto session = std::make_unique<BoardSession>();
    std::string error;
    if (!session->LoadText(text, "StreetGrid", error)) state.SkipWithError(error.c_str());
    return session;
}

void Counters(benchmark::State& state, BoardSession& session) {
    state.counters["vehicles"] = static_cast<double>(session.Board()->ListCars.size());
    state.counters["components"] = static_cast<double>(session.scene().LiveComponentCount());
}

void BM_StreetIdleFrame(benchmark::State& state) {
    std::string text = GridFor(state);
    auto session = Built(state, text);
    session->platform().RunFrames(10);  // past the last effects of the build
    for (auto _ : state)
        session->scene().Step(1.0f / 60);
    Counters(state, *session);
}

void BM_StreetDrivingFrame(benchmark::State& state) {
    std::string text = GridFor(state);
    std::unique_ptr<BoardSession> session;
    long long started = 0;
    auto start = [&] {
        session.reset();  // one session at a time: the managers are single instances
        session = Built(state, text);
        for (CarBehaviour* car : session->Board()->ListCars)
            car->OnSetupMove();
        session->platform().RunFrames(2);  // past the start-of-move frame
        started = session->scene().Clock().frameCount;
    };
    start();
    for (auto _ : state) {
        if (session->scene().Clock().frameCount - started > 60) {  // a second of driving
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        session->scene().Step(1.0f / 60);
    }
    Counters(state, *session);
}

double SecondsOf(const std::function<void()>& run) {
    auto begin = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// A finger down and up again through the real input path, on a spot with no vehicle: the two
// whole frames it takes. Two idle frames are timed beside them, and the counter touchOnly is
// what the touch adds to them (ray cast, router, tap), in microseconds.
void BM_StreetTouch(benchmark::State& state) {
    std::string text = GridFor(state);
    auto session = Built(state, text);
    session->platform().RunFrames(10);
    const Engine::Vector2 corner{3.0f, 3.0f};
    auto step = [&] { session->scene().Step(1.0f / 60); };
    double added = 0.0;
    for (auto _ : state) {
        double touch = SecondsOf([&] {
            session->platform().TouchDown(0, corner);
            step();
            session->platform().TouchUp(0, corner);
            step();
        });
        double idle = SecondsOf([&] {
            step();
            step();
        });
        state.SetIterationTime(touch);
        added += touch - idle;
    }
    state.counters["touchOnly"] =
        benchmark::Counter(added * 1e6, benchmark::Counter::kAvgIterations);
    Counters(state, *session);
}

// The whole session: scene, managers, the map template and every build frame.
void BM_StreetBuild(benchmark::State& state) {
    std::string text = GridFor(state);
    for (auto _ : state) {
        auto session = Built(state, text);
        benchmark::DoNotOptimize(session->Board());
        state.PauseTiming();
        session.reset();  // tearing down is not part of the build
        state.ResumeTiming();
    }
}

// Only the frame in which the last vehicle on the board leaves and the map is won: the record
// is saved and the win reported then.
void BM_StreetLastCarLeaves(benchmark::State& state) {
    std::string text = GridFor(state);
    for (auto _ : state) {
        auto session = Built(state, text);
        PuzzleCarManager& board = *session->Board();
        CarBehaviour* last = nullptr;
        for (CarBehaviour* car : board.ListCars) {
            if (!last && board.IsCarCanPass(car)) {
                last = car;
                continue;
            }
            board.ListCarsFinish.push_back(car);  // as if it had driven out already
        }
        if (!last) {
            state.SkipWithError("no vehicle can leave");
            break;
        }
        last->OnSetupMove();
        double seconds = 0.0;
        for (int frame = 0; frame < 600 && !board.IsCompletedMap(); ++frame) {
            auto begin = std::chrono::steady_clock::now();
            session->scene().Step(1.0f / 60);
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
        if (!board.IsCompletedMap()) state.SkipWithError("the last vehicle did not leave");
        state.SetIterationTime(seconds);
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int vehicles : {10, 200, 800, 1750})
        b->Arg(vehicles);
}

}  // namespace

BENCHMARK(BM_StreetIdleFrame)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreetDrivingFrame)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreetTouch)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_StreetBuild)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StreetLastCarLeaves)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
