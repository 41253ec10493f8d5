// User properties of the analytics SDK: a fixed table of accepted keys, a few persisted
// counters, and the time the app spends in the foreground, measured by itself.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Core/Component.h"
#include "framework/Services/Analytics/AnalyticsClock.h"
#include "framework/Services/Analytics/EventParams.h"

namespace Corvane::Services {

class UserPropertiesTracker : public Engine::Component {
    UNJAM_COMPONENT(UserPropertiesTracker)
public:
    static constexpr const char* AB = "ab";
    static constexpr const char* UID = "uid";
    static constexpr const char* BANNERADS_CLICK = "bannerads_click";
    static constexpr const char* BANNERADS_SHOW = "bannerads_show";
    static constexpr const char* FULLADS_CLICK = "fullads_click";
    static constexpr const char* FULLADS_FINISH = "fullads_finish";
    static constexpr const char* FULLADS_SHOW = "fullads_show";
    static constexpr const char* VIDEOADS_CLICK = "videoads_click";
    static constexpr const char* VIDEOADS_FINISH = "videoads_finish";
    static constexpr const char* VIDEOADS_SHOW = "videoads_show";
    static constexpr const char* IAPLTV = "iapltv";
    static constexpr const char* LVL = "lvl";
    static constexpr const char* SCREEN = "screen";
    static constexpr const char* SESSION = "session";
    static constexpr const char* SESSION_DURATION = "session_duration";
    static constexpr const char* SONG_BUY = "song_buy";
    static constexpr const char* SONG_END = "song_end";
    static constexpr const char* SONG_START = "song_start";
    static constexpr const char* TOTAL_TIME = "total_time";
    static constexpr const char* PLAY_TIME = "play_time";
    static constexpr const char* CCOL = "ccol";
    static constexpr const char* COWN = "cown";
    static constexpr const char* SCOL = "scol";
    static constexpr const char* SOWN = "sown";
    static constexpr const char* APPSFLYER_ID = "appsflyer_id";

    // The first tracker made; nullptr, with an error line, when there is none.
    static UserPropertiesTracker* Instance();

    std::map<std::string, std::string> keyMap;  // accepted key -> property name
    AnalyticsClock::TimePoint curTotalTime{};   // zero until the first measurement
    AnalyticsClock::TimePoint curPlayTime{};
    float playTimePassed = 0.0f;
    float timePlay = 0.0f;

    UserPropertiesTracker();

    // False (with an error for a key outside the table) when nothing was set.
    bool SetProperty(const std::string& key, const EventValue& value);
    void SetLevel(int level);
    void SetUID(const std::string& value);
    void SetAppsFlyerID(const std::string& ID);

    void AddInterstitialFinishCount();
    void AddRewardVideoShowCount();
    void AddSessionCount();
    void AddSongStart();
    void AddSongEnd();
    void AddSongBuy();
    void AddTotalPlayTime(float value);
    void AddTimeSP(float value);
    void UpdateTotalPlayTime();
    void UpdateTotalTimeSP();

    static std::int32_t GetCachedInt(const std::string& key);
    static float GetCachedFloat(const std::string& key);
    static void CacheInt(const std::string& key, std::int32_t value);
    static void CacheFloat(const std::string& key, float value);
    static void CacheString(const std::string& key, const std::string& value);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Seconds since the last measurement (0 for the first one, which only starts the clock).
    float MeasureForeground();
    void AddCount(const char* key);
    void AddSeconds(const char* key, float value);

    static inline UserPropertiesTracker* instance_ = nullptr;
};

}  // namespace Corvane::Services
