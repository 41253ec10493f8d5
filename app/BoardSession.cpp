// Building a board for the tools the way level play builds one, from a file of the user's.
#include "app/BoardSession.h"

#include "app/SessionManagers.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Camera/Camera.h"
#include "engine/Core/Prefab.h"
#include "engine/Math/Mathf.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GameData/FileUtilities.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Sdk/AttributionSdk.h"
#include "framework/Services/Sdk/SdkSlot.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Prefabs/GamePrefabs.h"
#include "game/UserData/UserDataService.h"

using namespace Engine;

namespace {

constexpr float kFieldOfView = 60.0f;
constexpr float kMarginCells = 1.5f;

// A component to host the build sequence on.
class BuildHost : public Component {};

}  // namespace

BoardSession::BoardSession()
    : scene_(std::make_unique<Scene>()), platform_(std::make_unique<HeadlessPlatform>(*scene_)) {
    RegisterGamePrefabs();
    GameObject& cameraObject = scene_->CreateGameObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(kFieldOfView);
    gameplay_ = SessionManagers::Create(*scene_, SessionManagers::Kind::Board).gameplay;
    gameplay_->Camera = &camera;
    // What the end of a map reports to and saves into exists from the start, so the frame
    // the map is won does not open a database or start a service.
    Engine::PlayerPrefs::Store();
    UserDataService::Instance();
    Corvane::Services::AnalyticService::Instance();
    // Every event carries the installation id; a fresh folder stores a new one (a commit).
    Corvane::Services::SdkSlot<Corvane::Services::AttributionSdk>::Get().GetInstallationId();
}

BoardSession::~BoardSession() {
    platform_.reset();
    scene_.reset();
}

bool BoardSession::Load(const std::string& mapPath, std::string& error) {
    std::optional<std::string> text = Corvane::Utils::FileUtilities::ReadText(mapPath);
    if (!text) {
        error = "cannot read the map file " + mapPath;
        return false;
    }
    if (!LoadText(*text, std::filesystem::path(mapPath).stem().string(), error)) {
        error = mapPath + ": " + error;
        return false;
    }
    return true;
}

bool BoardSession::LoadText(const std::string& text, const std::string& mapId, std::string& error) {
    std::optional<TileMap> parsed = TileMap::Parse(text, error);
    if (!parsed) return false;
    map_ = std::make_shared<const TileMap>(std::move(*parsed));

    GameObject* mapObject = Prefabs::Instantiate(*scene_, "Prefabs/Maps/mapGenerate");
    board_ = mapObject ? mapObject->GetComponent<PuzzleCarManager>() : nullptr;
    if (!board_) {
        error = "the map template has no board";
        return false;
    }
    LevelMapConfig config;
    config.MapId = mapId;
    config.MapFileURL = "Maps/" + mapId + ".json";
    config.TotalMoveSteps = -1;
    board_->MapOverride = map_;  // read once, here
    gameplay_->Puzzle = board_;
    gameplay_->GoPuzzle = mapObject;
    gameplay_->CurrentMoves = -1;
    gameplay_->Status = GameStatus::Play;
    FrameCamera();

    auto& host = scene_->CreateGameObject("BuildHost").AddComponent<BuildHost>();
    host.StartCoroutine(board_->IInit(config, nullptr));
    platform_->RunUntil([this] { return board_->isInit || board_->IsBuildFailed(); },
                        kBuildLimitSeconds);
    if (!board_->isInit) {
        error = board_->IsBuildFailed() ? board_->buildError : "the build did not finish";
        return false;
    }
    return true;
}

void BoardSession::FrameCamera() {
    // Back off along -z until the whole map (and a margin) fits the portrait view.
    Camera* camera = gameplay_->Camera;
    float halfTan = std::tan(kFieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfHeight = static_cast<float>(map_->height) * 0.5f + kMarginCells;
    float halfWidth = static_cast<float>(map_->width) * 0.5f + kMarginCells;
    float distance = std::max(halfHeight / halfTan, halfWidth / (halfTan * camera->Aspect()));
    // Columns run from -midX, rows from height - midY down to 1 - midY (cell corners), so the
    // board's middle is a little off the origin.
    int midX = map_->width / 2;
    int midY = map_->height / 2;
    float centreX = static_cast<float>(map_->width - 2 * midX) * 0.5f;
    float centreY = static_cast<float>(map_->height + 2 - 2 * midY) * 0.5f;
    camera->transform().SetPosition({centreX, centreY, -distance});
    camera->transform().SetRotation(Quaternion::Identity());
}
