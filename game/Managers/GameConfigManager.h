// The level catalogue and tutorial table: packaged CSV loaded at wake-up, level lookup with the
// replay rule past the last level, and the developer refreshes from the online spreadsheet.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/SingletonBehaviour.h"
#include "framework/Utils/GoogleSheet.h"
#include "game/Scriptables/LevelConfigParse.h"
#include "game/Scriptables/ScriptableLevelConfig.h"
#include "game/Scriptables/ScriptableTutorialConfig.h"

class GameConfigManager : public Engine::SingletonBehaviour<GameConfigManager> {
    UNJAM_COMPONENT(GameConfigManager)
public:
    using DownloadCompleted = std::function<void()>;
    using TextResult = std::function<void(bool isSucess, std::string data)>;

    static constexpr std::string_view kMapTemplatePrefix = "Prefabs/Maps/";
    static constexpr std::string_view kGenericMapTemplate = "Prefabs/Maps/mapGenerate";
    // Packaged tables under the assets folder, in the sheets' own columns.
    static constexpr std::string_view kPackagedLevelOrder = "configs/LevelOrder.csv";
    static constexpr std::string_view kPackagedTutorials = "configs/TutorialData.csv";
    // Replay levels past the last one start here: the early levels teach the rules.
    static constexpr int kFirstReplayLevel = 11;

    bool isUsingOnlineConfig = false;
    // Whether the latest online level refresh replaced the catalogue with at least one level
    // (a failed or empty download keeps the old one).
    bool lastRefreshLoaded = false;
    ScriptableLevelConfig LevelConfig;
    ScriptableTutorialConfig TutorialConfig;

    // Endpoint settings of the developer refreshes: the spreadsheet service's host, the
    // spreadsheet and its two sheets. Awake takes them from the service settings; they stay
    // fields so a caller (or a test) can point a refresh elsewhere.
    std::string SheetHost{Corvane::GoogleSheet::kDefaultHost};
    std::string SpreadsheetId;
    std::string LevelOrderSheetId = "0";
    std::string TutorialSheetId;

    const ScriptableLevelConfig& GetLevelConfig() const { return LevelConfig; }
    const ScriptableTutorialConfig& GetTutorialConfig() const { return TutorialConfig; }

    // The registered instance takes the sheet settings and loads the packaged tables.
    void Awake() override;
    // Replaces both tables with the packaged ones; false (logged) when a file is missing.
    bool LoadPackagedConfigs();

    // Start-up step: clears isUsingOnlineConfig and ends at once.
    Engine::Routine IInit();

    // The level to play; past the last level a random replay level from kFirstReplayLevel up
    // to (not including) the catalogue size that is no tutorial level, picked anew each call.
    // When no such level exists the last level of the catalogue is served. Null when absent.
    const ::LevelConfig* GetLevelConfigByLevel(int level) const;
    // Maps of the level numbered level; 0 when there is none.
    int GetSubLevelByLevel(int level) const;
    // The first map of the first level, or null.
    const LevelMapConfig* GetMapContain() const;

    // Developer refreshes (step sequences; start them on this component).
    Engine::Routine GetUrlOnline(DownloadCompleted onDownloadCompleted = {});
    Engine::Routine GetUrlOnlineTutorial(DownloadCompleted onDownloadCompleted = {});
    // Only the levels of mapIdOriginal stay; the player's record is the caller's to start over.
    Engine::Routine GetUrlOnlineFor1Map(std::string mapIdOriginal,
                                        DownloadCompleted onDownloadCompleted = {});
    void UpdateInfoOnline();
    void UpdateTutorialOnline();

    // Downloads mapURL into filename, which must lie in the writable folder's Maps/.
    Engine::Routine IGetMapURl(std::string mapURL, std::string filename);
    // GET url, then onResultCallback(true, body) or (false, the request's error text).
    Engine::Routine GetText(std::string url, TextResult onResultCallback);
    // Writes data to filename under the writable folder, replacing an older file, and returns
    // the full path; empty (logged) when the name leaves the folder or the write fails.
    static std::filesystem::path SaveFile(const std::string& filename, const std::string& data,
                                          bool isCloneToResources = false);

    // A map id from a sheet names files and templates, so it must be a plain name.
    static bool IsSafeMapId(std::string_view mapId);
    // "Maps/" + mapId + "Generate.json".
    static std::string MapFileName(std::string_view mapId);

private:
    // Rebuilds the catalogue from rows (only those of onlyMapId when set); online rows with a
    // MapURL download their map first.
    Engine::Routine IFillCatalogue(std::vector<LevelConfigParse> rows,
                                   std::optional<std::string> onlyMapId, bool online);
    // Downloads the level-order sheet, saves it as fileName and refills the catalogue.
    Engine::Routine IRefreshLevels(std::string fileName, std::optional<std::string> onlyMapId);
    std::string SheetLink(std::string_view sheetId) const;
};
