// The play camera that shows a whole map with a margin on the reference portrait screen: what
// a catalogue row carries, worked out for a map that has no row (the daily puzzle).
#pragma once

struct LevelMapConfig;

class MapFraming {
public:
    static constexpr float kFieldOfView = 60.0f;
    static constexpr float kMarginCells = 1.2f;
    static constexpr float kAspect = 1080.0f / 1920.0f;

    // Sets the configuration's field of view, camera position and angle for a map of so many
    // cells; narrower screens get their wider view from the level load.
    static void Frame(LevelMapConfig& config, int width, int height);
};
