// Generating, merging and writing the catalogue.
#include "tools/levelgen/CatalogueBuilder.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "tools/levelgen/LevelCatalogue.h"
#include "tools/levelgen/Tileset.h"

namespace fs = std::filesystem;

namespace {

// Rebuilds the catalogue in stages: read the old rows, name and check the planned maps, generate
// the missing ones in parallel, merge the rows, then write. The old catalogue has to be read
// first, because the last stage overwrites it and hand-made rows are copied out of it. Apart from
// creating folders, nothing on disk changes until each generated map has succeeded. maps_ is
// filled in plan order, and the later stages rely on that order to find a map's recipe and row.
constexpr int kEasings = 6;

// One line of the old catalogue, kept as it was written.
struct OldRow {
    int level = 0;
    std::string mapId;
    std::string text;
};

// Parses just the level and map id of each row. A missing or empty file gives no rows, which is
// how a first build starts.
std::vector<OldRow> ReadOldRows(const fs::path& file) {
    std::vector<OldRow> rows;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line)) return rows;  // the header
    while (std::getline(in, line)) {
        // Only this copy loses the carriage return; row.text keeps it, so the row can be written
        // back unchanged.
        std::string bare = line;
        if (!bare.empty() && bare.back() == '\r') bare.pop_back();
        if (bare.empty()) continue;
        OldRow row;
        row.text = line;
        // For "12,abc,30" the commas are at 2 and 6, so the id is the 3 characters from position
        // 3. A line without a comma keeps an empty id.
        size_t comma = bare.find(',');
        size_t second = comma == std::string::npos ? comma : bare.find(',', comma + 1);
        try {
            row.level = std::stoi(bare.substr(0, comma));
        } catch (const std::exception&) {
            row.level = 0;  // kept, at the top, as the sheet had it
        }
        if (comma != std::string::npos)
            row.mapId = bare.substr(
                comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1);
        rows.push_back(row);
    }
    return rows;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// The threads draw indexes from one atomic counter, so each index is handed out once and a slow
// item does not hold up the rest. The calling thread works too: jobs of 4 starts 3 threads, and 1
// or less starts none. All are joined before returning, so work may refer to the caller's locals.
// It must not throw, since an exception leaving a started thread ends the program, and it needs no
// lock if it writes only to slot i.
void ParallelFor(int count, int jobs, const std::function<void(int)>& work) {
    std::atomic<int> next{0};
    auto run = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < std::max(1, jobs); ++t)
        threads.emplace_back(run);
    run();
    for (std::thread& t : threads)
        t.join();
}

bool CatalogueBuilder::Build(const std::vector<PlannedLevel>& plan, std::string& error) {
    const fs::path maps = out_ / "Maps";
    const fs::path configs = out_ / "configs";
    std::error_code ec;
    fs::create_directories(maps, ec);
    fs::create_directories(configs, ec);
    const std::vector<OldRow> oldRows = ReadOldRows(configs / "LevelOrder.csv");
    std::map<std::string, const OldRow*> oldById;
    // The pointers stay valid because oldRows is const and outlives the map. With a repeated id,
    // emplace keeps the first row.
    for (const OldRow& row : oldRows)
        oldById.emplace(row.mapId, &row);

    maps_.clear();
    for (const PlannedLevel& p : plan) {
        for (size_t m = 0; m < p.maps.size(); ++m) {
            BuiltMap built;
            built.level = p.level;
            built.map = static_cast<int>(m);
            built.handMade = !p.maps[m].handMade.empty();
            built.mapId = built.handMade ? p.maps[m].handMade
                                         : LevelCatalogue::MapId(p.level, static_cast<int>(m));
            // Checked before any generation, so a missing hand-made row or file fails the build
            // early.
            if (built.handMade) {
                if (!oldById.count(built.mapId)) {
                    error = "hand-made map " + built.mapId + " has no row in the catalogue";
                    return false;
                }
                if (!fs::exists(maps / (built.mapId + "Generate.json"))) {
                    error = "hand-made map " + built.mapId + " has no map file";
                    return false;
                }
            }
            maps_.push_back(built);
        }
    }

    // Every generated map from its own seed; the order the threads finish in does not matter.
    std::vector<const PlannedLevel*> levelOf;
    // Same nesting as the loop that filled maps_, so levelOf[i] is the level of maps_[i].
    for (const PlannedLevel& p : plan)
        for (size_t m = 0; m < p.maps.size(); ++m)
            levelOf.push_back(&p);
    // Bytes rather than vector<bool>, whose packed bits would make writes from different threads
    // to neighbouring entries a data race.
    std::vector<std::uint8_t> failed(maps_.size(), 0);
    ParallelFor(static_cast<int>(maps_.size()), jobs_, [&](int i) {
        BuiltMap& built = maps_[static_cast<size_t>(i)];
        if (built.handMade) return;
        const Generator::MapRecipe& recipe =
            levelOf[static_cast<size_t>(i)]->maps[static_cast<size_t>(built.map)].recipe;
        // A recipe the size cannot hold is eased step by step (plain grid, then a car fewer
        // each time), each step from a seed of its own.
        Generator::MapRecipe eased = recipe;
        // Step 0 tries the recipe as planned, step 1 changes only the streets, and steps 2 to 5
        // each take a car away but never go below 2. A recipe of 10 cars is tried with 10, 10, 9,
        // 8, 7 and 6.
        for (int step = 0; step < kEasings; ++step) {
            if (step == 1) eased.streets = Generator::StreetFamily::Grid;
            if (step >= 2) eased.cars = std::max(2, eased.cars - 1);
            auto g = Generator::Generate(
                eased, Generator::MapSeed(seed_, built.level, built.map + 1000 * step));
            if (g) {
                built.generated = std::move(*g);
                built.easings = step;
                return;
            }
        }
        failed[static_cast<size_t>(i)] = 1;
    });
    // Looked through in plan order after all threads are done, so the map named in the error does
    // not depend on timing.
    for (size_t i = 0; i < maps_.size(); ++i) {
        if (failed[i]) {
            error = "no winnable map for " + maps_[i].mapId + " in its band";
            return false;
        }
    }

    // The rows: the plan's in plan order, then the old rows nobody planned, each after the
    // rows of its level.
    struct Line {
        int level;
        std::string text;
    };
    std::vector<Line> lines;
    std::map<std::string, bool> planned;
    size_t index = 0;
    for (const PlannedLevel& p : plan) {
        for (size_t m = 0; m < p.maps.size(); ++m, ++index) {
            const BuiltMap& built = maps_[index];
            planned[built.mapId] = true;
            // The first pass has made sure that a hand-made id is in oldById, so this lookup never
            // inserts a null pointer.
            lines.push_back({p.level, built.handMade ? oldById[built.mapId]->text
                                                     : LevelCatalogue::Row(p, m, built.generated)});
        }
    }
    for (const OldRow& row : oldRows) {
        // A generated id that is no longer planned is dropped here, and its map file is removed
        // further down.
        if (planned.count(row.mapId) || LevelCatalogue::IsGeneratedId(row.mapId)) continue;
        lines.push_back({row.level, row.text});
    }
    // The sort must be stable: planned rows A and B of level 5 and an old row C of level 5 have to
    // stay A, B, C.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.level < b.level; });

    // Map files: the generated ones written, stale generated ones (no longer in the plan)
    // removed; hand-made files are never touched.
    for (const BuiltMap& built : maps_) {
        if (built.handMade) continue;
        if (!WriteFile(maps / (built.mapId + "Generate.json"), built.generated.json + "\n")) {
            error = "cannot write " + (maps / (built.mapId + "Generate.json")).string();
            return false;
        }
    }
    for (const auto& entry : fs::directory_iterator(maps, ec)) {
        std::string name = entry.path().filename().string();
        const std::string suffix = "Generate.json";
        // A name that is only the suffix is skipped as well, so the id below is never empty.
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string id = name.substr(0, name.size() - suffix.size());
        if (LevelCatalogue::IsGeneratedId(id) && !planned.count(id)) fs::remove(entry.path(), ec);
    }

    std::ostringstream catalogue;
    catalogue << LevelCatalogue::Header() << "\n";
    for (const Line& line : lines)
        catalogue << line.text << "\n";
    // The tutorial table is written only once the level order has succeeded.
    if (!WriteFile(configs / "LevelOrder.csv", catalogue.str()) ||
        !WriteFile(configs / "TutorialData.csv", LevelCatalogue::TutorialTable(plan))) {
        error = "cannot write the catalogue in " + configs.string();
        return false;
    }
    if (!WriteTileset((out_ / "tilesets").string())) {
        error = "cannot write the tileset";
        return false;
    }
    return true;
}
