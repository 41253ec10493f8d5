// Board speed: reading and building a 12 × 20 map with 30 vehicles, and one frame of that
// board with every car driving.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "app/BoardSession.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Managers/PuzzleCarManager.h"

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 20;

// Road on every cell; 18 cars facing right down the left edge and 12 facing up along the
// bottom row, 30 in all. Started in list order, every one finds a free road out.
std::string BusyMapText() {
    constexpr std::int64_t kCar = 4;
    constexpr std::int64_t kFacingRight = 0x80000000LL | 0x20000000LL;  // H + D
    std::vector<std::int64_t> road(kWidth * kHeight, 3), cars(kWidth * kHeight, 0),
        empty(kWidth * kHeight, 0);
    for (int row = 0; row < kHeight - 2; ++row)
        cars[static_cast<size_t>(row * kWidth)] = kCar | kFacingRight;
    for (int column = 0; column < kWidth; ++column) {
        cars[static_cast<size_t>((kHeight - 1) * kWidth + column)] = kCar;
    }
    auto layer = [](const char* name, const std::vector<std::int64_t>& data) {
        return nlohmann::json{
            {"name", name}, {"data", data}, {"width", kWidth}, {"height", kHeight}};
    };
    nlohmann::json map = {{"width", kWidth},
                          {"height", kHeight},
                          {"tilewidth", 64},
                          {"tileheight", 64},
                          {"layers",
                           {layer("Background", empty), layer("Decorate", empty),
                            layer("Road", road), layer("Car", cars), layer("Route", empty)}}};
    return map.dump();
}

void BM_BuildBusyBoard(benchmark::State& state) {
    const std::string text = BusyMapText();
    for (auto _ : state) {
        BoardSession session;
        std::string error;
        if (!session.LoadText(text, "Busy", error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(session.Board());
    }
}
BENCHMARK(BM_BuildBusyBoard)->Unit(benchmark::kMillisecond);

void BM_FrameAllCarsDriving(benchmark::State& state) {
    const std::string text = BusyMapText();
    std::unique_ptr<BoardSession> session;
    auto start = [&] {
        session.reset();  // one session at a time: the managers are single instances
        session = std::make_unique<BoardSession>();
        std::string error;
        session->LoadText(text, "Busy", error);
        for (CarBehaviour* car : session->Board()->ListCars)
            car->OnSetupMove();
        session->platform().RunFrames(2);  // past the start-of-move frame
    };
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

// 20 vehicles driving at each other in ten columns, 10 pedestrians walking a crossing, 6 lights
// cycling and 2 helicopters on their pads.
std::string MixedMapText() {
    constexpr std::int64_t kCar = 4, kLight = 7, kPedestrian = 8, kArrow = 6, kPad = 2;
    constexpr std::int64_t kFacingBottom = 0x80000000LL | 0x40000000LL;  // H + V
    const size_t cells = static_cast<size_t>(kWidth * kHeight);
    std::vector<std::int64_t> road(cells, 3), actors(cells, 0), route(cells, 0), empty(cells, 0);
    auto at = [](int column, int row) { return static_cast<size_t>(row * kWidth + column); };
    for (int column = 0; column < 10; ++column) {
        actors[at(column, kHeight - 1)] = kCar;        // facing up from the bottom
        actors[at(column, 0)] = kCar | kFacingBottom;  // facing down from the top
    }
    for (int row = 0; row < kHeight; ++row)
        route[at(11, row)] = kArrow;  // the crossing
    for (int row = 1; row < kHeight; row += 2)
        actors[at(11, row)] = kPedestrian;
    for (int row : {2, 5, 8, 11, 14, 17}) {
        actors[at(10, row)] = kLight;
        route[at(10, row)] = kArrow;
    }
    road[at(10, 0)] = kPad;
    road[at(10, kHeight - 1)] = kPad;
    auto layer = [](const char* name, const std::vector<std::int64_t>& data) {
        return nlohmann::json{
            {"name", name}, {"data", data}, {"width", kWidth}, {"height", kHeight}};
    };
    nlohmann::json map = {{"width", kWidth},
                          {"height", kHeight},
                          {"layers",
                           {layer("Background", empty), layer("Decorate", empty),
                            layer("Road", road), layer("Car", actors), layer("Route", route)}}};
    return map.dump();
}

void BM_FrameMixedBoard(benchmark::State& state) {
    const std::string text = MixedMapText();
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
        started = session->scene().Clock().frameCount;
    };
    start();
    for (auto _ : state) {
        if (session->scene().Clock().frameCount - started > 180) {  // three seconds of play
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        session->scene().Step(1.0f / 60);
    }
    PuzzleCarManager& board = *session->Board();
    state.counters["vehicles"] = static_cast<double>(board.ListCars.size());
    state.counters["pedestrians"] = static_cast<double>(board.ListPedestrians.size());
    state.counters["lights"] = static_cast<double>(board.ListTrafficLight.size());
    state.counters["helicopters"] = static_cast<double>(board.Listhelicopters.size());
}
BENCHMARK(BM_FrameMixedBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
