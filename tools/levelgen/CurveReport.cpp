// Measuring and drawing the curve.
#include "tools/levelgen/CurveReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/App/PngWriter.h"
#include "game/Board/MapValidator.h"
#include "tools/levelgen/CatalogueBuilder.h"

namespace fs = std::filesystem;

namespace {

// Measures how hard each level of an assets folder is, then shows the result as a text table or a
// chart. Measure reads the level order, validates and solves each map in parallel, and folds
// neighbouring rows of one level into a single entry that carries its hardest map. Print and
// WritePng only read that list. The folding and the chart's level axis both rely on the rows being
// in ascending level order, which is how the catalogue builder writes them.
std::optional<std::string> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Digits 0-9 on a 3 × 5 grid, a row of three bits each, top row first.
constexpr unsigned kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Draws digits only; another character leaves a blank of the same width. Each digit covers 6 × 10
// pixels and the pen moves on by 8. Bit 4 of a row is the left column, so a row of 1 lights just
// the right one, as in the stem of the 7.
void Text(Engine::RgbaImage& image, int x, int y, const std::string& text, std::uint32_t colour) {
    constexpr int kScale = 2;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (kDigits[ch - '0'][row] & (4u >> col))
                        for (int dy = 0; dy < kScale; ++dy)
                            for (int dx = 0; dx < kScale; ++dx)
                                image.Set(x + col * kScale + dx, y + row * kScale + dy, colour);
        }
        x += 4 * kScale;
    }
}

// x1 and y1 are exclusive. The rectangle is clipped to the image, so markers close to an edge may
// reach over it.
void Fill(Engine::RgbaImage& image, int x0, int y0, int x1, int y1, std::uint32_t colour) {
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
            image.Set(x, y, colour);
}

}  // namespace

// A level order that cannot be read gives an empty curve. Without a plan each level's bandTop
// stays -1, which the chart takes as no band.
std::vector<LevelCurve> CurveReport::Measure(const fs::path& assets,
                                             const std::vector<PlannedLevel>* plan, int jobs) {
    struct Row {
        int level;
        std::string mapId;
        int budget;
        bool hard;
        bool rescue;
    };
    std::vector<Row> rows;
    std::optional<std::string> text = Read(assets / "configs" / "LevelOrder.csv");
    if (text) {
        std::istringstream lines(*text);
        std::string line;
        std::getline(lines, line);
        std::vector<std::string> header = LevelPlan::SplitLine(line);
        // Columns are found by their header name, so their order may change. A name that is not
        // there gives header.size(), one past the last column.
        auto column = [&](const char* name) {
            return static_cast<size_t>(std::find(header.begin(), header.end(), name) -
                                       header.begin());
        };
        const size_t level = column("Level"), id = column("MapId"),
                     budget = column("TotalMoveSteps"), hard = column("IsHard"),
                     rescue = column("IsRescueCar");
        while (std::getline(lines, line)) {
            std::vector<std::string> v = LevelPlan::SplitLine(line);
            // Guards the indexing below against short rows. If a column is missing from the
            // header, this also skips each row no longer than the header.
            if (v.size() <= std::max({level, id, budget, hard, rescue})) continue;
            try {
                // Only the exact text "true" sets a flag. A level or budget that is not a number
                // throws, and that row is left out.
                rows.push_back({std::stoi(v[level]), v[id], std::stoi(v[budget]), v[hard] == "true",
                                v[rescue] == "true"});
            } catch (const std::exception&) {
                continue;
            }
        }
    }
    // Sized up front so each worker fills its own element without a lock, and the reports stay in
    // row order.
    std::vector<MapReport> reports(rows.size());
    ParallelFor(static_cast<int>(rows.size()), jobs, [&](int i) {
        const Row& row = rows[static_cast<size_t>(i)];
        std::optional<std::string> map = Read(assets / "Maps" / (row.mapId + "Generate.json"));
        MapReport& report = reports[static_cast<size_t>(i)];
        if (!map) {
            // Recorded as a finding instead of dropping the row, so the level still appears in the
            // curve.
            report.findings.push_back({"missing-map-file", "no map file", true});
            return;
        }
        report = ValidateMap(*map, {row.mapId, row.budget, row.rescue});
    });
    std::map<int, double> bandTop;
    if (plan) {
        for (const PlannedLevel& p : *plan)
            for (const PlannedMap& m : p.maps)
                bandTop[p.level] = std::max(bandTop.count(p.level) ? bandTop[p.level] : -1.0,
                                            m.recipe.maxDifficulty);
    }
    std::vector<LevelCurve> curve;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const MapReport& report = reports[i];
        // Compares only with the last entry, so rows of one level must stand together: levels 5,
        // 5, 6, 5 would give three entries. The hard flag is taken from the level's first row.
        if (curve.empty() || curve.back().level != row.level) {
            LevelCurve c;
            c.level = row.level;
            c.hard = row.hard;
            c.bandTop = bandTop.count(row.level) ? bandTop[row.level] : -1.0;
            curve.push_back(c);
        }
        LevelCurve& c = curve.back();
        ++c.maps;
        for (const Finding& f : report.findings) {
            // Only the first error of a level is kept; findings that are not errors are passed
            // over.
            if (f.error && c.error.empty()) c.error = row.mapId + ": " + f.message;
        }
        // An unsolved map still counts in maps but adds no score. An error already found for the
        // level is not overwritten.
        if (!report.solve || report.solve->par < 0) {
            if (c.error.empty()) c.error = row.mapId + ": not solved";
            continue;
        }
        double score = Generator::DifficultyScore(report.solve->profile);
        // Score, profile, par and budget move together, so they describe the same map. On a tie
        // the earlier map stays.
        if (score > c.score) {
            c.score = score;
            c.hardest = report.solve->profile;
            c.par = report.solve->par;
            c.budget = row.budget;
        }
    }
    return curve;
}

// One line per level, with the figures of its hardest map. An error is added after the columns, so
// they stay aligned.
void CurveReport::Print(const std::vector<LevelCurve>& curve, std::ostream& out) {
    out << "level maps hard vehicles par budget free depth wrong redLights pedestrian fire lifts "
           "slack score bandTop\n";
    for (const LevelCurve& c : curve) {
        const Board::Difficulty& d = c.hardest;
        char line[200];
        std::snprintf(line, sizeof line,
                      "%5d %4d %4s %8d %3d %6d %4d %5d %5d %9d %10d %4s %5d %5d %5.2f %7.2f",
                      c.level, c.maps, c.hard ? "yes" : "no", d.vehicles, c.par, c.budget,
                      d.freeAtStart, d.chainDepth, d.wrongFirstTaps, d.redLightTaps,
                      d.pedestrianRoutes, d.fireTrap ? "yes" : "no", d.lifts, d.slack, c.score,
                      c.bandTop);
        out << line;
        if (!c.error.empty()) out << "  ERROR " << c.error;
        out << "\n";
    }
}

bool CurveReport::WritePng(const std::vector<LevelCurve>& curve, const std::string& path) {
    constexpr int kWidth = 1200, kHeight = 500, kLeft = 50, kBottom = 40, kTop = 20, kRight = 20;
    Engine::RgbaImage image(kWidth, kHeight);
    Fill(image, 0, 0, kWidth, kHeight, 0xFFFFFFFF);
    // Without levels there is no axis to scale, so a blank white image is written.
    if (curve.empty()) return Engine::WritePng(path, image);
    const int levels = curve.back().level;
    // Starting at 1.0 keeps the ceiling at 1 or more, so Y never divides by zero, even when no
    // level has a score.
    double most = 1.0;
    for (const LevelCurve& c : curve)
        most = std::max({most, c.score, c.bandTop});
    const double ceiling = std::ceil(most);
    const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // Maps level 1 to the first plot column, 50, and the last level to the final one, 1179. The
    // max avoids a division by zero when the last level is 1.
    auto X = [&](int level) { return kLeft + (level - 1) * (plotW - 1) / std::max(1, levels - 1); };
    // Image rows grow downwards, so the score is subtracted: 0 lands on row 459 and the ceiling on
    // row 20. With a ceiling of 4, a score of 2 lands on row 240.
    auto Y = [&](double score) {
        return kTop + plotH - 1 - static_cast<int>(score / ceiling * (plotH - 1));
    };
    // Grid lines and labels: a score line per whole point, a level line per hundred.
    for (int s = 0; s <= static_cast<int>(ceiling); ++s) {
        Fill(image, kLeft, Y(s), kLeft + plotW, Y(s) + 1, 0xE0E0E0FF);
        Text(image, 8, Y(s) - 5, std::to_string(s), 0x404040FF);
    }
    // More than 200 levels get a line each 100, 51 to 200 each 10, and fewer each 5, so 30 levels
    // show 5, 10 and so on up to 30.
    const int step = levels > 200 ? 100 : levels > 50 ? 10 : 5;
    for (int level = step; level <= levels; level += step) {
        Fill(image, X(level), kTop, X(level) + 1, kTop + plotH, 0xE0E0E0FF);
        // The shift of 12 is half the width of three characters, which centres a three-digit label
        // on its line.
        Text(image, X(level) - 12, kTop + plotH + 10, std::to_string(level), 0x404040FF);
    }
    Fill(image, kLeft, kTop, kLeft + 1, kTop + plotH, 0x404040FF);
    Fill(image, kLeft, kTop + plotH, kLeft + plotW, kTop + plotH + 1, 0x404040FF);
    // Band marks are drawn before the scores, so a score's marker lies on top where they meet.
    for (const LevelCurve& c : curve) {
        if (c.bandTop >= 0)
            Fill(image, X(c.level), Y(c.bandTop), X(c.level) + 2, Y(c.bandTop) + 2, 0xA0A0A0FF);
    }
    for (const LevelCurve& c : curve) {
        std::uint32_t colour = c.hard ? 0xD03030FF : 0x3060C0FF;
        // A negative score is drawn on the zero line rather than below the plot.
        int x = X(c.level), y = Y(std::max(0.0, c.score));
        // Markers span 2r + 1 pixels: 5 × 5 for a hard level and 3 × 3 for the others.
        int r = c.hard ? 2 : 1;
        Fill(image, x - r, y - r, x + r + 1, y + r + 1, colour);
    }
    return Engine::WritePng(path, image);
}
