// The solver and the validator: every packaged map solved on one core, and a thousand
// generated street grids validated (the solver included) on two.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/CatalogueValidator.h"
#include "bench/BenchMaps.h"
#include "engine/App/Application.h"
#include "game/Board/Solver.h"

namespace {

namespace fs = std::filesystem;

// Times the map solver on the packaged maps and the validator on generated files. Both benchmarks
// prepare their input before the timed loop, so reading, building and writing maps stay out of the
// measurement. This helper turns catalogue jobs into board states and drops maps that do not
// build, so the "maps" counter tells how many were really solved.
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
    // Once an error is set, the timed loop below ends without running a pass.
    if (maps.empty()) state.SkipWithError("no packaged maps found");
    int par = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the total of one pass however many the
        // library runs.
        par = 0;
        for (const Board::State& map : maps)
            par += Board::Solve(map).par;
        benchmark::DoNotOptimize(par);
    }
    state.counters["maps"] = static_cast<double>(maps.size());
    state.counters["totalPar"] = par;
}
BENCHMARK(BM_SolvePackagedMaps)->Unit(benchmark::kMillisecond);

void BM_ValidateGeneratedMaps(benchmark::State& state) {
    // The process id in the name keeps two benchmark processes out of each other's files.
    const fs::path dir =
        fs::temp_directory_path() / ("unjam-bench-validate-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::string> files;
    for (int i = 0; i < 1000; ++i) {
        files.push_back((dir / ("map" + std::to_string(i) + ".json")).string());
        // The third argument cycles through 20 to 40 and the fourth grows with i, so no two calls
        // get the same arguments: i = 0 gives 20 and 16, i = 21 gives 20 and 37. The temporary
        // stream closes at the end of the statement, so the file is complete before it is
        // validated.
        std::ofstream(files.back()) << BenchMaps::StreetGrid(12, 20, 20 + i % 21, 16 + i, 3);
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
// Wall-clock time is reported because CPU time would by default cover only the calling thread, not
// work handed to others.
BENCHMARK(BM_ValidateGeneratedMaps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
