// The haptic switch, record and output.
#include "engine/Audio/Haptics.h"

#include <algorithm>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"

namespace Engine {

namespace {

// Both play calls check their input and meet in Emit, which stamps the vibration with the current
// scene's clock, stores it and hands it to the output. The switch, output and records sit in one
// function-local static, so they outlive any scene.
struct HapticState {
    bool enabled = true;
    Haptics::Output output;
    std::deque<HapticRecord> records;
};

HapticState& State() {
    static HapticState state;
    return state;
}

void Emit(HapticType type, std::vector<float> pattern) {
    HapticState& s = State();
    if (!s.enabled) return;
    HapticRecord record{type, std::move(pattern), 0, 0.0};
    // Without a current scene the vibration still counts, with frame and game time left at 0.
    if (Scene* scene = Scene::Current()) {
        record.frame = scene->Clock().frameCount;
        record.gameTime = scene->Clock().gameTime;
    }
    s.records.push_back(record);
    if (s.records.size() > Haptics::kMaxRecords) s.records.pop_front();
    // The output sees the stored element by reference, valid only until that record is dropped or
    // cleared.
    if (s.output) s.output(s.records.back());
}

}  // namespace

void Haptics::Play(HapticType type) {
    if (type == HapticType::Pattern) {
        Log::Error("Haptics::Play: a pattern needs its durations; use PlayPattern");
        return;
    }
    Emit(type, {});
}

void Haptics::PlayPattern(std::vector<float> pattern) {
    // all_of is true for an empty range, hence the separate emptiness test. NaN fails d >= 0 and
    // is refused too.
    bool valid = !pattern.empty() &&
                 std::all_of(pattern.begin(), pattern.end(), [](float d) { return d >= 0.0f; });
    if (!valid) {
        Log::Error("Haptics::PlayPattern: a pattern needs one or more durations of 0 or more");
        return;
    }
    Emit(HapticType::Pattern, std::move(pattern));
}

void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool Haptics::IsEnabled() {
    return State().enabled;
}

void Haptics::SetOutput(Output output) {
    State().output = std::move(output);
}

const std::deque<HapticRecord>& Haptics::Records() {
    return State().records;
}

void Haptics::ClearRecords() {
    State().records.clear();
}

}  // namespace Engine
