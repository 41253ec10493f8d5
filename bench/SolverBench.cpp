// The solver and the validator: every packaged map solved on one core, and a thousand
// generated maps validated (the solver included) on two.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/CatalogueValidator.h"
#include "engine/App/Application.h"
#include "game/Board/Solver.h"

namespace {

namespace fs = std::filesystem;

std::vector<Board::State> PackagedStates() {
    std::vector<Board::State> states;
    std::vector<Finding> findings;
    for (const MapJob& job : CatalogueJobs(Engine::Application::AssetsPath(), findings)) {
        std::ifstream in(job.file);
        std::stringstream text;
        text << in.rdbuf();
        Board::BuildResult built = Board::BuildState(text.str(), job.check.budget);
        if (built.state) states.push_back(std::move(*built.state));
    }
    return states;
}

void BM_SolvePackagedMaps(benchmark::State& state) {
    const std::vector<Board::State> maps = PackagedStates();
    if (maps.empty()) state.SkipWithError("no packaged maps found");
    int par = 0;
    for (auto _ : state) {
        par = 0;
        for (const Board::State& map : maps)
            par += Board::Solve(map).par;
        benchmark::DoNotOptimize(par);
    }
    state.counters["maps"] = static_cast<double>(maps.size());
    state.counters["totalPar"] = par;
}
BENCHMARK(BM_SolvePackagedMaps)->Unit(benchmark::kMillisecond);

// A 12 × 20 street grid (rows every third line, columns every fourth) with 20 to 40 cars
// facing along their streets, a few rocks, lights and pedestrians at crossings.
std::string GeneratedMap(std::mt19937& rng) {
    constexpr int W = 12, H = 20;
    constexpr std::uint32_t kHD = 0xA0000000u, kHV = 0xC0000000u, kVD = 0x60000000u;
    std::vector<std::int64_t> road(W * H, 0), car(W * H, 0), route(W * H, 0), none(W * H, 0);
    std::vector<char> taken(W * H, 0);
    auto at = [](int c, int r) { return static_cast<size_t>(r * W + c); };
    for (int r = 1; r < H; r += 3)
        for (int c = 0; c < W; ++c)
            road[at(c, r)] = 3;
    for (int c = 1; c < W; c += 4)
        for (int r = 0; r < H; ++r)
            road[at(c, r)] = 3;
    std::uniform_int_distribution<int> col(0, W - 1), row(0, H - 1), coin(0, 1), die(0, 9);
    const int cars = 20 + static_cast<int>(rng() % 21);
    for (int tries = 0, placed = 0; placed < cars && tries < 2000; ++tries) {
        int c = col(rng), r = row(rng);
        bool across = r % 3 == 1, along = c % 4 == 1;
        if (!across && !along) continue;
        bool horizontal = across && (!along || coin(rng));
        int dc = horizontal ? (coin(rng) ? 1 : -1) : 0, dr = horizontal ? 0 : (coin(rng) ? 1 : -1);
        int c2 = c + dc, r2 = r + dr;
        if (c2 < 0 || c2 >= W || r2 < 0 || r2 >= H || !road[at(c2, r2)]) continue;
        if (taken[at(c, r)] || taken[at(c2, r2)]) continue;
        // The code goes on the rear cell, facing the front one.
        std::uint32_t flags = dc > 0 ? kHD : dc < 0 ? kVD : dr < 0 ? kHV : 0;
        const bool rock = die(rng) == 0;  // now and then a rock instead
        car[at(c, r)] = (rock ? 13 : 4) | flags;
        taken[at(c, r)] = 1;
        if (!rock) taken[at(c2, r2)] = 1;
        ++placed;
    }
    for (int n = 0; n < 3; ++n) {  // lights on free crossing cells
        int c = 1 + 4 * (n % 3), r = 1 + 3 * (1 + n);
        if (!taken[at(c, r)]) {
            car[at(c, r)] = 7;
            route[at(c, r)] = 6;
        }
    }
    nlohmann::json map = {{"width", W}, {"height", H}, {"layers", nlohmann::json::array()}};
    const std::pair<const char*, std::vector<std::int64_t>*> layers[] = {{"Background", &none},
                                                                         {"Decorate", &none},
                                                                         {"Road", &road},
                                                                         {"Car", &car},
                                                                         {"Route", &route}};
    for (const auto& [name, data] : layers)
        map["layers"].push_back({{"name", name}, {"data", *data}});
    return map.dump();
}

void BM_ValidateGeneratedMaps(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("unjam-bench-validate-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::mt19937 rng(16);
    std::vector<std::string> files;
    for (int i = 0; i < 1000; ++i) {
        files.push_back((dir / ("map" + std::to_string(i) + ".json")).string());
        std::ofstream(files.back()) << GeneratedMap(rng);
    }
    const std::vector<MapJob> jobs = FileJobs(files, dir);
    int winnable = 0;
    for (auto _ : state) {
        winnable = 0;
        for (const MapReport& report : ValidateMaps(jobs, 2))
            winnable += report.solve && report.solve->verdict == Board::Verdict::Winnable ? 1 : 0;
        benchmark::DoNotOptimize(winnable);
    }
    state.counters["maps"] = 1000;
    state.counters["winnable"] = winnable;
    fs::remove_all(dir);
}
BENCHMARK(BM_ValidateGeneratedMaps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
