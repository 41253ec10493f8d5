// The screen framework's shared vocabulary: statuses, transition kinds, hide actions, show
// parameters.
#pragma once

#include <any>
#include <vector>

namespace Corvane::GUI {

enum class GUIStatus : int {
    Invalid = 0,  // no view (never built, destroyed, or building failed)
    Ready = 1,    // built, not shown yet
    Showing = 2,
    Showed = 3,
    Hiding = 4,
    Hidden = 5,  // hidden, view kept disabled
};

enum class GUIAnimationType : int { None = 0, AnimationClip = 1, Scripting = 2 };

enum class GUIAnimShowHide : int {
    Direct = 0,
    MoveHorizontal = 1,
    MoveVertical = 2,
    RotateX = 3,
    RotateY = 4,
    RotateZ = 5,
    Zoom = 6,
};

enum class GUIHideAction : int { Disable = 0, Destroy = 1 };

// Empty, or one element: the target view's own Data record.
using GUIParams = std::vector<std::any>;

}  // namespace Corvane::GUI
