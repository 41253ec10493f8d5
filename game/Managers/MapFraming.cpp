// Camera framing of a map without a catalogue row.
#include "game/Managers/MapFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/Math/Mathf.h"
#include "game/Scriptables/LevelMapConfig.h"

void MapFraming::Frame(LevelMapConfig& config, int width, int height) {
    const float halfTan = std::tan(kFieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    const float fitHeight = (static_cast<float>(height) * 0.5f + kMarginCells) / halfTan;
    const float fitWidth = (static_cast<float>(width) * 0.5f + kMarginCells) / (halfTan * kAspect);
    // The map reader puts column 0 at -width/2 and the top row at height - height/2 (cell
    // corners, integer halves), so an odd side leaves the middle half a cell off the origin.
    config.CameraFoV = kFieldOfView;
    config.CameraPos = {static_cast<float>(width % 2) * 0.5f,
                        static_cast<float>(height % 2 + 2) * 0.5f, -std::max(fitHeight, fitWidth)};
    config.CameraAngle = {0.0f, 0.0f, 0.0f};
}
