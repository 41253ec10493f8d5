// How a looping tween begins its next round.
#pragma once

namespace Engine {

enum class LoopType {
    Restart,      // jump back to the start values
    Yoyo,         // play back towards the start, then forwards again
    Incremental,  // carry on from the end, adding the change again each round
};

}  // namespace Engine
