// Clip registry: entries are never removed, so pointers handed out stay valid.
#include "engine/Audio/AudioClips.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/Core/Log.h"

namespace Engine {

namespace {

// Keeps one shared table of clips, created on first use and so ready for callers during static
// initialisation. Each clip has its own allocation, and registering a name again changes that clip
// in place, so holders of the pointer see the new length. The transparent comparison lets lookups
// take a string_view without building a string.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

}  // namespace

const AudioClip* AudioClips::Register(const std::string& name, float lengthSeconds) {
    if (name.empty()) {
        Log::Error("AudioClips: a clip needs a name");
        return nullptr;
    }
    // Written as a negated comparison so that NaN, which fails every ordering test, is caught
    // along with negative values.
    if (!(lengthSeconds >= 0.0f) || std::isinf(lengthSeconds)) {
        Log::Error("AudioClips: clip '" + name + "' has an invalid length " +
                   std::to_string(lengthSeconds) + "; using 0");
        lengthSeconds = 0.0f;
    }
    // A new name gets an empty pointer here, which the next line fills.
    auto& slot = Registry()[name];
    if (!slot) slot = std::make_unique<AudioClip>(AudioClip{name, 0.0f});
    slot->length = lengthSeconds;
    return slot.get();
}

const AudioClip* AudioClips::Find(std::string_view name) {
    auto& clips = Registry();
    auto it = clips.find(name);
    if (it == clips.end()) {
        Log::Warning("AudioClips: no clip named '" + std::string(name) + "'");
        return nullptr;
    }
    return it->second.get();
}

// Unlike Find, this logs nothing for an unknown name.
bool AudioClips::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (auto& [name, clip] : Registry())
        out.push_back(name);
    return out;
}

}  // namespace Engine
