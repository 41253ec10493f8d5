// The run's list of sound clips, registered at start-up from the assets and found by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio/AudioClip.h"

namespace Engine {

class AudioClips {
public:
    // Registers a clip, or updates the length of one already registered. The returned clip
    // lives for the whole run, so sources may keep pointing at it. An empty name is refused
    // (null); a negative or invalid length is logged and taken as 0.
    static const AudioClip* Register(const std::string& name, float lengthSeconds);
    // The clip of that name; null with a logged warning when there is none.
    static const AudioClip* Find(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();  // sorted
};

}  // namespace Engine
