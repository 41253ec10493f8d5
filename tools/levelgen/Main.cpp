// unjam-levelgen: writes the packaged levels (maps, catalogue rows, tutorial table and the
// tileset) into an assets folder from a level plan, the same from the same plan and seed; or
// reports the difficulty curve of the catalogue that stands there.
#include <CLI/CLI.hpp>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "tools/levelgen/CatalogueBuilder.h"
#include "tools/levelgen/CurveReport.h"
#include "tools/levelgen/LevelPlan.h"

namespace {

// Reads the options, obtains one plan and then does one of three jobs: write the plan as CSV,
// report the curve of an existing catalogue, or build the catalogue. The plan comes first because
// all three use it, and one that cannot be read ends the run before any of them starts. Writing
// the plan takes precedence over the curve, and the curve over building.
constexpr int kPackagedLevels = 1000;

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generate the packaged levels of Unjam City"};
    std::string out = "assets", planFile, writePlan, png;
    std::uint32_t seed = 20261223;
    int levels = kPackagedLevels;
    // hardware_concurrency may return 0 when the count is unknown; the max keeps at least one
    // thread.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool curve = false;
    app.add_option("--out", out, "Assets folder to write Maps/ and configs/ into (or to read)");
    app.add_option("--seed", seed, "Seed of the generator");
    app.add_option("--levels", levels, "How many levels of the built-in plan")
        ->check(CLI::Range(1, 100000));
    app.add_option("--plan", planFile, "A level plan (CSV) instead of the built-in one");
    app.add_option("--write-plan", writePlan, "Write the plan as CSV to this file and stop");
    app.add_option("--jobs", jobs, "Threads that draw maps")->check(CLI::Range(1, 256));
    app.add_flag("--curve", curve, "Print the difficulty profile of every level in --out");
    app.add_option("--png", png, "With --curve: draw difficulty against level into this PNG");
    // The macro returns from main itself on a bad option or on --help, so nothing below runs with
    // values outside the ranges checked above.
    CLI11_PARSE(app, argc, argv);

    std::vector<PlannedLevel> plan;
    if (!planFile.empty()) {
        // Binary mode hands Read the bytes unchanged; it drops a trailing carriage return from the
        // data lines itself.
        std::ifstream in(planFile, std::ios::binary);
        if (!in) {
            std::cerr << "unjam-levelgen: cannot read " << planFile << "\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto read = LevelPlan::Read(text.str(), error);
        if (!read) {
            std::cerr << "unjam-levelgen: " << planFile << ": " << error << "\n";
            return 1;
        }
        plan = *read;
    } else {
        // --levels counts only here, since a plan file brings its own levels.
        plan = LevelPlan::Default(levels);
    }
    if (!writePlan.empty()) {
        std::ofstream(writePlan, std::ios::binary) << LevelPlan::Write(plan);
        return 0;
    }

    if (curve) {
        // The plan is passed even when no file was named, so the built-in one then supplies the
        // bands.
        std::vector<LevelCurve> measured = CurveReport::Measure(out, &plan, jobs);
        CurveReport::Print(measured, std::cout);
        if (!png.empty() && !CurveReport::WritePng(measured, png)) {
            std::cerr << "unjam-levelgen: cannot write " << png << "\n";
            return 1;
        }
        // The report and any picture are already written, so a map with an error does not suppress
        // them, but the exit code still lets a script notice. An empty result counts as a failure
        // too.
        for (const LevelCurve& c : measured)
            if (!c.error.empty()) return 1;
        return measured.empty() ? 1 : 0;
    }

    auto start = std::chrono::steady_clock::now();
    CatalogueBuilder builder(out, seed, jobs);
    std::string error;
    if (!builder.Build(plan, error)) {
        std::cerr << "unjam-levelgen: " << error << "\n";
        return 1;
    }
    // Hand-made maps are listed but not counted here, while the level total in the closing line
    // covers the whole plan.
    size_t generated = 0;
    for (const BuiltMap& map : builder.Maps()) {
        if (map.handMade) {
            std::cout << map.mapId << ": kept as made\n";
            continue;
        }
        ++generated;
        const Generator::GeneratedMap& g = map.generated;
        std::cout << map.mapId << ": " << g.width << "x" << g.height << ", " << g.profile.vehicles
                  << " vehicles, par " << g.par << ", budget " << g.moveBudget << ", score "
                  << g.difficulty << " after " << g.attempts << " drawings";
        if (map.easings) std::cout << " (recipe eased " << map.easings << " steps)";
        std::cout << "\n";
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << generated << " maps generated for " << plan.size() << " levels in " << seconds
              << " s on " << jobs << " threads\n";
    return 0;
}
