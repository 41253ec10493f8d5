// What the board and its actors may ask of whoever plays the level, without knowing who that
// is. Level play registers itself while it lives; with none (a board alone, a tool), the
// answers are those of a free board: unlimited moves, always in play, the main camera.
#pragma once

#include "game/Managers/CurrentInstance.h"

#include <cstdint>
#include <functional>
#include <optional>

class PuzzleCarManager;
namespace Engine {
class Camera;
}

class PuzzleCarHost : public CurrentInstance<PuzzleCarHost> {
public:
    virtual ~PuzzleCarHost() = default;

    virtual PuzzleCarManager* CurrentBoard() const = 0;  // the board being played, if any
    virtual int MovesLeft() const = 0;                   // -1: unlimited
    virtual bool IsPlaying() const = 0;
    virtual Engine::Camera* ViewCamera() const = 0;
    virtual bool IsHintShown() const = 0;
    // What a vehicle's exit pays on this map: 3 on the last map of a level, else 1; 0 when
    // there is no level progress to pay into.
    virtual int PayoutMultiplier() const = 0;
    // The record's x3 reward: on once a vehicle's exit paid three times over, off as a map
    // begins.
    virtual void SetX3Reward(bool on) = 0;
    // A vehicle was tapped with no moves left: level play offers more.
    virtual void OfferMoreMoves() = 0;
    // After a pedestrian was run over: the pedestrian tutorial of this map, when it has one
    // (true: the pedestrian gets up at once); else nothing, and AskAfterPedestrianHit follows.
    virtual bool ShowPedestrianTutorial() = 0;
    // The choice after a pedestrian was run over: revive (for an ad) or give up.
    virtual void AskAfterPedestrianHit(std::function<void()> revive,
                                       std::function<void()> reject) = 0;
    // What the helicopter booster costs; none when the interface does not say.
    virtual std::optional<std::int32_t> HelicopterPrice() const = 0;
};
