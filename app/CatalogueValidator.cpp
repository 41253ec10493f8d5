// The catalogue checks, and running the map checks on a pool of threads.
#include "app/CatalogueValidator.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "framework/Utils/CsvUtil.h"
#include "game/Scriptables/LevelConfigParse.h"
#include "game/Scriptables/TutorialConfig.h"

namespace fs = std::filesystem;

namespace {

// Builds the list of maps to check and runs those checks on a pool of threads. CatalogueJobs makes
// one job per level row and reports the catalogue's own faults on the way, while FileJobs makes
// one per named file and looks up its row for the budget. ValidateMaps takes either list and
// stores each report at its job's index, so reports keep the job order whichever thread finishes
// first.
const char* kMapSuffix = "Generate.json";

std::string MapFileName(const std::string& mapId) {
    return mapId + kMapSuffix;
}

std::vector<LevelConfigParse> CatalogueRows(const fs::path& assets) {
    return Corvane::LoadObjects(assets / "configs" / "LevelOrder.csv",
                                LevelConfigParse::CsvColumns(), false);
}

}  // namespace

// Only findings with the error flag set count, so a report holding nothing but milder findings, or
// nothing at all, gives false.
bool ValidationReport::HasErrors() const {
    return std::any_of(catalogue.begin(), catalogue.end(),
                       [](const Finding& f) { return f.error; }) ||
           std::any_of(maps.begin(), maps.end(), [](const MapReport& m) { return m.HasErrors(); });
}

std::vector<MapJob> CatalogueJobs(const fs::path& assets, std::vector<Finding>& findings) {
    std::vector<MapJob> jobs;
    const std::vector<LevelConfigParse> rows = CatalogueRows(assets);
    // Stops before the folder scan, which would otherwise report every map file as having no row.
    if (rows.empty()) {
        findings.push_back({"no-catalogue", "no level rows in " +
                                                (assets / "configs" / "LevelOrder.csv").string()});
        return jobs;
    }
    std::map<int, int> mapsOfLevel;
    std::set<std::string> listed;
    for (const LevelConfigParse& row : rows) {
        const fs::path file = assets / "Maps" / MapFileName(row.MapId);
        // The count before this row is the row's zero-based map number: the third row of level 5
        // becomes map 2. It is taken before the file check, so a missing file still uses up its
        // number and later maps keep theirs.
        const int sub = mapsOfLevel[row.Level]++;
        listed.insert(file.filename().string());
        const std::string name = "level " + std::to_string(row.Level) + " map " +
                                 std::to_string(sub) + " (" + row.MapId + ")";
        if (!fs::is_regular_file(file)) {
            findings.push_back({"missing-map", name + ": no map file " + file.string()});
            continue;
        }
        jobs.push_back({file, {name, row.TotalMoveSteps, row.IsRescueCar}});
    }
    // With the error code passed in, a folder that cannot be opened gives an empty scan instead of
    // an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(assets / "Maps", ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".json" || listed.count(file)) continue;
        findings.push_back({"map-not-in-catalogue", "Maps/" + file + " has no catalogue row"});
    }
    const std::vector<TutorialConfig> tutorials = Corvane::LoadObjects(
        assets / "configs" / "TutorialData.csv", TutorialConfig::CsvColumns(), true);
    for (const TutorialConfig& t : tutorials) {
        auto level = mapsOfLevel.find(t.Level);
        // A level with three rows accepts map numbers 0 to 2.
        if (level != mapsOfLevel.end() && t.SubLevel >= 0 && t.SubLevel < level->second) continue;
        findings.push_back({"tutorial-level-missing",
                            "the " + t.TutorialType + " tutorial points at level " +
                                std::to_string(t.Level) + " map " + std::to_string(t.SubLevel) +
                                ", which the catalogue does not have"});
    }
    return jobs;
}

std::vector<MapJob> FileJobs(const std::vector<std::string>& files, const fs::path& assets) {
    // The map points into rows, so rows must outlive it and must not change while it is in use.
    // When two rows name the same map, emplace keeps the first.
    std::map<std::string, const LevelConfigParse*> byFile;
    const std::vector<LevelConfigParse> rows = CatalogueRows(assets);
    for (const LevelConfigParse& row : rows)
        byFile.emplace(MapFileName(row.MapId), &row);
    std::vector<MapJob> jobs;
    for (const std::string& file : files) {
        MapJob job{file, {file, -1, false}};
        // Only the file name is compared, so a copy of a catalogue map in another folder still
        // gets that map's budget. A file without a row keeps -1 and no rescue.
        auto row = byFile.find(fs::path(file).filename().string());
        if (row != byFile.end()) {
            job.check.budget = row->second->TotalMoveSteps;
            job.check.rescue = row->second->IsRescueCar;
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

std::vector<MapReport> ValidateMaps(const std::vector<MapJob>& jobs, unsigned threads) {
    std::vector<MapReport> reports(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one worker only. As reports already has its
        // full size, workers write to separate elements and need no lock.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            std::ifstream in(jobs[i].file, std::ios::binary);
            if (!in) {
                // ValidateMap does not run for an unreadable file, so the name and budget are
                // filled in here.
                reports[i].name = jobs[i].check.name;
                reports[i].budget = jobs[i].check.budget;
                reports[i].findings.push_back(
                    {"missing-map", "cannot read " + jobs[i].file.string()});
                continue;
            }
            std::ostringstream text;
            text << in.rdbuf();
            reports[i] = ValidateMap(text.str(), jobs[i].check);
        }
    };
    // hardware_concurrency may return 0 when the core count is unknown, hence the floor of one.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // Keeps threads from outnumbering jobs: 8 threads for 3 jobs become 3, and an empty list still
    // gives 1.
    threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(jobs.size(), 1)));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread runs work too; 4 threads means 3 started here.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The workers hold references to this function's locals, so all of them must end before it
    // returns.
    for (std::thread& t : pool)
        t.join();
    return reports;
}

ValidationReport ValidateCatalogue(const fs::path& assets, unsigned threads) {
    ValidationReport report;
    report.maps = ValidateMaps(CatalogueJobs(assets, report.catalogue), threads);
    return report;
}
