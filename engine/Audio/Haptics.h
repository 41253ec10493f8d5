// Device vibration: named kinds or a pattern of on/off times, behind one global switch. Every
// vibration is recorded (tests read the list) and handed to the platform's output, if any.
#pragma once

#include <deque>
#include <functional>
#include <vector>

namespace Engine {

enum class HapticType {
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Selection,
    Success,
    Warning,
    Failure,
    Pattern
};

struct HapticRecord {
    HapticType type = HapticType::Selection;
    std::vector<float> pattern;  // seconds, alternately on and off; only for Pattern
    long long frame = 0;
    double gameTime = 0.0;
};

class Haptics {
public:
    static constexpr size_t kMaxRecords = 256;  // the latest ones only
    using Output = std::function<void(const HapticRecord&)>;

    static void Play(HapticType type);
    // Durations in seconds, alternately on and off, starting with on. An empty pattern or a
    // negative duration is refused with an error.
    static void PlayPattern(std::vector<float> pattern);

    // Off: nothing vibrates and nothing is recorded. On by default.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Where the platform makes the device vibrate; an empty output only records.
    static void SetOutput(Output output);

    static const std::deque<HapticRecord>& Records();
    static void ClearRecords();
};

}  // namespace Engine
