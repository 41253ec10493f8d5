// What the headless tools drive: a scene stepped by the headless platform, the level-play
// manager, and the board being played.
#pragma once

#include "engine/Core/Scene.h"
#include "engine/platform/HeadlessPlatform.h"

class PuzzleCarManager;
class GameplayManager;

class HeadlessSession {
public:
    virtual ~HeadlessSession() = default;
    virtual Engine::Scene& scene() = 0;
    virtual Engine::HeadlessPlatform& platform() = 0;
    virtual PuzzleCarManager* Board() const = 0;
    virtual GameplayManager& Gameplay() const = 0;
};
