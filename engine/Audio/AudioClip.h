// A sound the game refers to by name; the platform finds the samples, the engine needs only its
// length to know when it has finished.
#pragma once

#include <string>

namespace Engine {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
};

}  // namespace Engine
