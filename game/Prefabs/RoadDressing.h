// Paints the road markings of a built board: lane dashes on straight streets, kerbs along the
// pavements, zebra crossings where pedestrians cross and aprons where streets leave the map.
#pragma once

#include "engine/Core/Component.h"
#include "engine/Math/Vector3.h"

class PuzzleCarManager;

class RoadDressing : public Engine::Component {
    UNJAM_COMPONENT(RoadDressing)
public:
    // Name of the node under each road tile's look that holds its markings.
    static constexpr const char* kMarks = "Marks";

    void Awake() override;
    // After the frame's build steps: dresses the board the frame its build finishes, and again
    // after every rebuild. Nothing else runs per frame.
    void LateUpdate() override;
    // Replaces the markings of every road tile from the road grid and the pedestrians' walks.
    void Dress();

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    PuzzleCarManager* board_ = nullptr;
    bool dressed_ = false;  // the board's isInit when last looked at
};
