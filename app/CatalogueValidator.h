// Checks a packaged catalogue: every row has its map file and every map file a row, tutorial
// rows point at levels and maps that exist, and every map passes its own checks with the
// row's budget. Maps are checked on several threads at once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/Board/MapValidator.h"

struct ValidationReport {
    std::vector<Finding> catalogue;  // faults of the catalogue itself
    std::vector<MapReport> maps;     // in catalogue (or command line) order

    bool HasErrors() const;
};

// One map to check: its file and what the catalogue says of it.
struct MapJob {
    std::filesystem::path file;
    MapCheck check;
};

// The maps of a catalogue, or the given files (with the catalogue's budget when a row names
// the file); the catalogue's own faults go to findings.
std::vector<MapJob> CatalogueJobs(const std::filesystem::path& assets,
                                  std::vector<Finding>& findings);
std::vector<MapJob> FileJobs(const std::vector<std::string>& files,
                             const std::filesystem::path& assets);

// Checks every job, on up to `threads` threads (0: one per core).
std::vector<MapReport> ValidateMaps(const std::vector<MapJob>& jobs, unsigned threads = 0);

ValidationReport ValidateCatalogue(const std::filesystem::path& assets, unsigned threads = 0);
