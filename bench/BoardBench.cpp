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

}  // namespace
