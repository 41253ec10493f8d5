// The level catalogue and tutorial table, their lookups and the developer refreshes.
#include "game/Managers/GameConfigManager.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <unordered_set>

#include "engine/App/Application.h"
#include "engine/App/AtomicFile.h"
#include "engine/App/TextAssets.h"
#include "engine/Core/Log.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Random.h"
#include "engine/Net/WebRequest.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "game/Managers/GameConfig.h"

using Engine::Log;
namespace fs = std::filesystem;

// Sequences below are built into named locals before co_await: temporaries inside a co_await
// expression are destroyed twice by the compiler we build with.

namespace {

// Groups consecutive rows of one level into a LevelConfig; the last map of each level IsEnd.
class CatalogueBuilder {
public:
    // Clearing the target here makes each fill a replacement and not an append. The builder keeps
    // a reference, so the vector must outlive it, and pointers handed out earlier by the lookups
    // no longer hold once a fill has begun.
    explicit CatalogueBuilder(std::vector<LevelConfig>& levels) : levels_(levels) {
        levels_.clear();
    }
    // Grouping looks only at the previous accepted row, so the rows of one level must stand
    // together in the sheet. Sheet levels 1, 1, 2, 1 give three levels, and the last of them is
    // renumbered to 3.
    void BeginRow(int level) {
        if (level == currentLevel_) return;
        Close();
        current_ = LevelConfig{level, {}};
        currentLevel_ = level;
    }
    void AddMap(LevelMapConfig map) { current_->LevelMapConfigs.push_back(std::move(map)); }
    // Levels are numbered by their place, so a sheet level whose rows were all skipped leaves
    // no hole the player would be stranded at.
    void Close() {
        // No open level is normal here: BeginRow closes before it opens the first one, and a fill
        // that accepted no row still ends with a Close.
        if (!current_) return;
        // A level can be open and have no map, because IFillCatalogue may drop a row after
        // BeginRow. Calling back() on the empty list would be undefined.
        if (!current_->LevelMapConfigs.empty()) current_->LevelMapConfigs.back().IsEnd = true;
        // With sheet levels 1, 2 and 5, two levels are stored when 5 closes, so it becomes level
        // 3.
        const int number = static_cast<int>(levels_.size()) + 1;
        if (current_->Level != number) {
            Log::Error("Sheet level " + std::to_string(current_->Level) + " is played as level " +
                       std::to_string(number));
            current_->Level = number;
        }
        levels_.push_back(std::move(*current_));
        // Moving out of the optional's value leaves the optional engaged. Without the reset a
        // second Close would append a moved-from level.
        current_.reset();
    }

private:
    std::vector<LevelConfig>& levels_;
    std::optional<LevelConfig> current_;
    // Holds the sheet's own number, not the renumbered one, since it is compared with the next
    // row.
    int currentLevel_ = -1;
};

// The map's own template when one is registered; else the generic one, which builds any map
// from its file.
std::string MapTemplateFor(const std::string& mapId) {
    std::string own = std::string(GameConfigManager::kMapTemplatePrefix) + mapId;
    return Engine::Prefabs::Has(own) ? own : std::string(GameConfigManager::kGenericMapTemplate);
}

// IsEnd is left out on purpose of order: whether a map is the last of its level is known only when
// CatalogueBuilder closes that level. The row's MapURL is not carried over either; MapFileURL is
// the local file name derived from the map id.
LevelMapConfig MakeMapConfig(const LevelConfigParse& row, std::string assetPrefab) {
    LevelMapConfig map;
    map.MapId = row.MapId;
    map.AssetPrefab = std::move(assetPrefab);
    map.MapFileURL = GameConfigManager::MapFileName(row.MapId);
    map.TotalMoveSteps = row.TotalMoveSteps;
    map.MoneyPerCar = row.MoneyPerCar;
    map.IsHard = row.IsHard;
    map.IsRescueCar = row.IsRescueCar;
    map.TimeRescue = row.TimeRescue;
    map.isTutorialCar = row.isTutorialCar;
    map.isTutorialRescueCar = row.isTutorialRescueCar;
    map.isSupportUser = row.isSupportUser;
    map.AddHintUnlock = row.AddHintUnlock;
    map.AddHeliUnlock = row.AddHeliUnlock;
    map.AddHintAtLevel = row.AddHintAtLevel;
    map.AddHeliAtLevel = row.AddHeliAtLevel;
    map.Timer = row.Timer;
    map.CarSize = row.CarSize;
    map.ArrowSize = row.ArrowSize;
    map.CameraFoV = row.CameraFoV;
    // The sheet keeps camera positions in tenths so they stay whole numbers.
    map.CameraPos = {row.CameraPosX / 10, row.CameraPosY / 10, row.CameraPosZ / 10};
    map.CameraAngle = {row.CameraAngleX, row.CameraAngleY, row.CameraAngleZ};
    return map;
}

// filename under the writable folder (and under `within` of it when given), or empty when the
// name is absolute or climbs out.
fs::path ResolveInDataFolder(const std::string& filename, const fs::path& within = {}) {
    // Normalising first folds inner steps, so only a real climb is left at the front:
    // "Maps/../a.json" becomes "a.json" and passes, while "Maps/../../a.json" becomes "../a.json"
    // and is refused.
    const fs::path relative = fs::path(filename).lexically_normal();
    // The order of the tests matters: relative.empty() must come before *relative.begin(), which
    // has nothing to read on an empty path. The file name tests refuse names that denote a folder,
    // such as "Maps/" or ".".
    const bool escapes = filename.empty() || relative.is_absolute() || relative.has_root_name() ||
                         relative.empty() || *relative.begin() == ".." ||
                         relative.filename().empty() || relative.filename() == ".";
    // The parent must equal `within` exactly, so with "Maps" the name "Maps/a.json" passes and
    // "Maps/sub/a.json" does not.
    const bool outside = !within.empty() && (relative.parent_path() != within);
    if (escapes || outside) return {};
    return Engine::Application::PersistentDataPath() / relative;
}

}  // namespace

void GameConfigManager::Awake() {
    SingletonBehaviour<GameConfigManager>::Awake();
    // A duplicate instance stops here, before it reads the settings or loads tables of its own.
    if (!IsRegisteredInstance()) return;
    const Corvane::Services::ServiceSettings& settings = Corvane::Services::ServiceSettings::Get();
    SheetHost = settings.endpoints.sheets;
    SpreadsheetId = settings.sheets.spreadsheetId;
    LevelOrderSheetId = settings.sheets.levelOrderSheetId;
    TutorialSheetId = settings.sheets.tutorialSheetId;
    LoadPackagedConfigs();
}

// A missing file does not end the load: both tables are still replaced, the missing one from empty
// text, and the result tells the caller that something was absent. Rows held before the call are
// therefore not kept, unlike in the online refreshes.
bool GameConfigManager::LoadPackagedConfigs() {
    bool complete = true;
    const std::optional<std::string> levels = Engine::TextAssets::Load(kPackagedLevelOrder);
    if (!levels) {
        Log::Error("GameConfigManager: no packaged level catalogue " +
                   std::string(kPackagedLevelOrder) + "; the catalogue is empty");
        complete = false;
    }
    // With online false the fill never reaches its co_await on a map download, so it has no point
    // at which it would wait for a later frame.
    StartCoroutine(IFillCatalogue(
        Corvane::LoadObjectsFromText(levels.value_or(""), LevelConfigParse::CsvColumns(), false),
        std::nullopt, false));

    const std::optional<std::string> tutorials = Engine::TextAssets::Load(kPackagedTutorials);
    if (!tutorials) {
        Log::Error("GameConfigManager: no packaged tutorial table " +
                   std::string(kPackagedTutorials) + "; no tutorials are shown");
        complete = false;
    }
    TutorialConfig.ListTutorialConfig =
        Corvane::LoadObjectsFromText(tutorials.value_or(""), ::TutorialConfig::CsvColumns(), true);
    return complete;
}

Engine::Routine GameConfigManager::IInit() {
    isUsingOnlineConfig = false;
    co_return;
}

// ---- Lookups --------------------------------------------------------------------------------

const LevelConfig* GameConfigManager::GetLevelConfigByLevel(int level) const {
    // The replay rule applies only past the end of the catalogue; a level of 0 or below goes
    // straight to the search and finds nothing. With 50 levels, asking for 51 draws from 11 to 49,
    // so the last level is not among the replays.
    const std::vector<::LevelConfig>& levels = LevelConfig.LevelConfigs;
    const int n = static_cast<int>(levels.size());
    if (level > n) {
        Log::Error("----> Level is max, get random");
        std::unordered_set<int> tutorialLevels;
        for (const ::TutorialConfig& entry : TutorialConfig.ListTutorialConfig) {
            tutorialLevels.insert(entry.Level);
        }
        // This scan proves that the draw below can end: if every level in the range were a
        // tutorial level, the do-while would spin forever. With 11 levels or fewer the range is
        // empty and the scan finds nothing; with 12 the one candidate is level 11.
        bool anyCandidate = false;
        for (int r = kFirstReplayLevel; r < n && !anyCandidate; ++r) {
            anyCandidate = !tutorialLevels.contains(r);
        }
        if (!anyCandidate) {
            // Too few levels to replay past the tutorials: the last level is the safe repeat.
            Log::Error("No replay level between " + std::to_string(kFirstReplayLevel) + " and " +
                       std::to_string(n) + "; serving the last level");
            // The catalogue can be empty here, since any level from 1 up is past the end of no
            // levels, and back() needs at least one.
            return levels.empty() ? nullptr : &levels.back();
        }
        int r = 0;
        // Draws again until the level is no tutorial level, which leaves the remaining candidates
        // equally likely if the draw itself is even.
        do {
            r = Engine::Random::Range(kFirstReplayLevel, n);
            Log::Error("level random: " + std::to_string(r));
        } while (tutorialLevels.contains(r));
        level = r;
    }
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [level](const ::LevelConfig& c) { return c.Level == level; });
    // The pointer leads into the catalogue's own vector, so a later fill invalidates it. Fetch it
    // again after a refresh instead of storing it.
    return found == levels.end() ? nullptr : &*found;
}

// The replay rule is not applied here: a level past the last one gives 0. For a replayed level,
// pass the Level of the config that GetLevelConfigByLevel returned.
int GameConfigManager::GetSubLevelByLevel(int level) const {
    for (const ::LevelConfig& config : LevelConfig.LevelConfigs) {
        if (config.Level == level) return static_cast<int>(config.LevelMapConfigs.size());
    }
    return 0;
}

const LevelMapConfig* GameConfigManager::GetMapContain() const {
    const std::vector<::LevelConfig>& levels = LevelConfig.LevelConfigs;
    // The first level may exist without maps, so both lists are tested before front() is used.
    if (levels.empty() || levels.front().LevelMapConfigs.empty()) return nullptr;
    return &levels.front().LevelMapConfigs.front();
}

// ---- Catalogue building ---------------------------------------------------------------------

bool GameConfigManager::IsSafeMapId(std::string_view mapId) {
    if (mapId.empty()) return false;
    return std::none_of(mapId.begin(), mapId.end(), [](char c) {
        // Both kinds of slash are refused on every platform. The cast matters for ids with
        // non-ASCII bytes: where char is signed those bytes are negative, and would count as
        // control characters below 0x20.
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

// The one place that forms this name. The download target, the check for a packaged file and the
// MapFileURL in the catalogue all come from it, so they cannot drift apart.
std::string GameConfigManager::MapFileName(std::string_view mapId) {
    return "Maps/" + std::string(mapId) + "Generate.json";
}

// The arguments are taken by value because the routine can be suspended during a download, long
// after the caller's own objects are gone.
Engine::Routine GameConfigManager::IFillCatalogue(std::vector<LevelConfigParse> rows,
                                                  std::optional<std::string> onlyMapId,
                                                  bool online) {
    // The catalogue is empty from this point and grows level by level. During an online fill that
    // waits for downloads, the lookups see only the levels closed so far.
    CatalogueBuilder builder(LevelConfig.LevelConfigs);
    for (const LevelConfigParse& row : rows) {
        // This filter and the id check come before BeginRow, so a level whose rows all fail them
        // is never opened.
        if (onlyMapId && row.MapId != *onlyMapId) continue;
        if (!IsSafeMapId(row.MapId)) {
            Log::Error("Level " + std::to_string(row.Level) + ": map id '" + row.MapId +
                       "' is not a plain file name; row skipped");
            continue;
        }
        builder.BeginRow(row.Level);
        std::string assetPrefab = MapTemplateFor(row.MapId);
        if (online && !row.MapURL.empty()) {
            if (GameConfig::EnableDebugUI()) {
                // Each map is fetched before the next row is looked at, so downloads run one at a
                // time and in sheet order. A failed one is not reported back, and the row is still
                // added.
                Engine::Routine download = IGetMapURl(row.MapURL, MapFileName(row.MapId));
                co_await std::move(download);
                Log::Error("Download and clone file here " +
                           (onlyMapId ? row.MapId : std::string(kMapTemplatePrefix) + row.MapId));
            } else if (std::error_code ec; !fs::exists(
                           Engine::Application::AssetsPath() / MapFileName(row.MapId), ec)) {
                continue;  // without the developer tools only packaged map files are read
            }
            // A row with a map address takes the generic template even when the map has one of its
            // own, because the generic one builds from the file.
            assetPrefab = std::string(kGenericMapTemplate);
        }
        builder.AddMap(MakeMapConfig(row, std::move(assetPrefab)));
    }
    // BeginRow closes a level only when another follows, so the last level is still open here and
    // would be lost.
    builder.Close();
}

// ---- Developer refreshes --------------------------------------------------------------------

std::string GameConfigManager::SheetLink(std::string_view sheetId) const {
    return Corvane::GoogleSheet::GetGoogleSheetLink(SpreadsheetId, sheetId, SheetHost);
}

Engine::Routine GameConfigManager::IRefreshLevels(std::string fileName,
                                                  std::optional<std::string> onlyMapId) {
    // Cleared first, so that each early exit below leaves it false.
    lastRefreshLoaded = false;
    bool ok = false;
    std::string text;
    Engine::Routine download =
        GetText(SheetLink(LevelOrderSheetId), [&](bool isSucess, std::string data) {
            // The references to ok and text stay valid because this routine's frame lives on while
            // it waits for the download.
            ok = isSucess;
            if (isSucess) text = std::move(data);
        });
    co_await std::move(download);
    // A failed or empty download must not leave the player without levels until the next start.
    if (!ok) {
        Log::Error("GameConfigManager: the level-order download failed; the catalogue is kept");
        co_return;
    }
    const fs::path saved = SaveFile(fileName, text);
    std::vector<LevelConfigParse> rows;
    // The rows are read back from the saved file. A failed save gives an empty path, hence no
    // rows, and ends in the exit below with the catalogue untouched.
    if (!saved.empty()) rows = Corvane::LoadObjects(saved, LevelConfigParse::CsvColumns(), false);
    Log::Error("count levels " + std::to_string(rows.size()));
    // This must be settled before IFillCatalogue, which empties the catalogue as it starts.
    if (rows.empty()) {
        Log::Error("GameConfigManager: the level-order sheet has no rows; the catalogue is kept");
        co_return;
    }
    Engine::Routine fill = IFillCatalogue(std::move(rows), std::move(onlyMapId), true);
    co_await std::move(fill);
    // Rows alone do not prove success: an onlyMapId that matches none of them leaves the catalogue
    // empty and this flag false.
    lastRefreshLoaded = !LevelConfig.LevelConfigs.empty();
}

Engine::Routine GameConfigManager::GetUrlOnline(DownloadCompleted onDownloadCompleted) {
    Engine::Routine refresh = IRefreshLevels("LevelOrder.text", std::nullopt);
    co_await std::move(refresh);
    Log::Error("Finish Load Level Config");
    // Called after a failed refresh as well. The callback takes no result, so a caller that needs
    // one reads lastRefreshLoaded.
    if (onDownloadCompleted) onDownloadCompleted();
}

Engine::Routine GameConfigManager::GetUrlOnlineFor1Map(std::string mapIdOriginal,
                                                       DownloadCompleted onDownloadCompleted) {
    // A file name of its own keeps this refresh from overwriting the sheet saved by GetUrlOnline.
    // Both set lastRefreshLoaded.
    Engine::Routine refresh = IRefreshLevels("LevelOrder1Map.text", std::move(mapIdOriginal));
    co_await std::move(refresh);
    Log::Error("Finish Load 1 Map");
    if (onDownloadCompleted) onDownloadCompleted();
}

Engine::Routine GameConfigManager::GetUrlOnlineTutorial(DownloadCompleted onDownloadCompleted) {
    static constexpr const char* kFile = "TutorialData.text";
    bool ok = false;
    std::string text;
    Engine::Routine download =
        GetText(SheetLink(TutorialSheetId), [&](bool isSucess, std::string data) {
            ok = isSucess;
            // On failure this is the request's error text, which is why nothing below touches it
            // unless ok is set.
            text = std::move(data);
        });
    co_await std::move(download);
    if (ok) {
        const fs::path saved = SaveFile(kFile, text);
        std::vector<::TutorialConfig> rows;
        if (!saved.empty())
            rows = Corvane::LoadObjects(saved, ::TutorialConfig::CsvColumns(), true);
        // An empty or unreadable table leaves the tutorials in use as they are; lastRefreshLoaded
        // speaks for levels only.
        if (!rows.empty()) {
            TutorialConfig.ListTutorialConfig = std::move(rows);
            Log::Error(std::string("Success ") + kFile);
        }
    }
    Log::Error("Finish Load Tutorial Config");
    if (onDownloadCompleted) onDownloadCompleted();
}

// The two refreshes run side by side with no order between them, which works because each one
// replaces a different table.
void GameConfigManager::UpdateInfoOnline() {
    StartCoroutine(GetUrlOnline());
    StartCoroutine(GetUrlOnlineTutorial());
}

void GameConfigManager::UpdateTutorialOnline() {
    StartCoroutine(GetUrlOnlineTutorial());
}

Engine::Routine GameConfigManager::IGetMapURl(std::string mapURL, std::string filename) {
    // Checked before the request, so a bad name costs no download. SaveFile checks again, but
    // accepts the whole writable folder and not just Maps/.
    if (ResolveInDataFolder(filename, "Maps").empty()) {
        Log::Error("Map file '" + filename + "' is not a file in Maps/; not downloaded");
        co_return;
    }
    // The name is captured by copy for the later call. A failed request writes nothing, so a file
    // from an earlier download stays.
    Engine::Routine download = GetText(mapURL, [filename](bool isSucess, std::string data) {
        if (isSucess) SaveFile(filename, data);
    });
    co_await std::move(download);
}

Engine::Routine GameConfigManager::GetText(std::string url, TextResult onResultCallback) {
    Engine::Routine request = Engine::WebRequest::IGet(std::move(url), std::move(onResultCallback));
    co_await std::move(request);
}

fs::path GameConfigManager::SaveFile(const std::string& filename, const std::string& data,
                                     bool /*isCloneToResources*/) {
    const fs::path full = ResolveInDataFolder(filename);
    if (full.empty()) {
        Log::Error("SaveFile: '" + filename + "' is not a file in the writable folder");
        return {};
    }
    // Replaced whole: a kill half way keeps the previous download.
    std::string error;
    if (!Engine::AtomicFile::Write(full, data, error)) {
        Log::Error("SaveFile: " + error);
        return {};
    }
    return full;
}
