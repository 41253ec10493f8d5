// A headless session around one map file: the scene, the level-play and input managers, a
// camera that frames the map, and the board built from the file.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessSession.h"
#include "game/Managers/TileMap.h"

class BoardSession : public HeadlessSession {
public:
    BoardSession();
    ~BoardSession() override;

    // Reads and builds the map; false (with the reason in error) when the file cannot be read
    // or the board cannot be built.
    bool Load(const std::string& mapPath, std::string& error);
    // The same from map text already in memory; mapId names the map in logs.
    bool LoadText(const std::string& text, const std::string& mapId, std::string& error);

    Engine::Scene& scene() override { return *scene_; }
    Engine::HeadlessPlatform& platform() override { return *platform_; }
    PuzzleCarManager* Board() const override { return board_; }
    GameplayManager& Gameplay() const override { return *gameplay_; }
    const TileMap& Map() const { return *map_; }

    // Seconds of frame time the build may take before the session gives up.
    static constexpr float kBuildLimitSeconds = 30.0f;

private:
    void FrameCamera();

    std::unique_ptr<Engine::Scene> scene_;
    std::unique_ptr<Engine::HeadlessPlatform> platform_;
    GameplayManager* gameplay_ = nullptr;
    PuzzleCarManager* board_ = nullptr;
    std::shared_ptr<const TileMap> map_ = std::make_shared<const TileMap>();  // the board's too
};
