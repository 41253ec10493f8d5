// Accepted property keys, counters kept in the key-value store and foreground time.
#include "framework/Services/Analytics/UserPropertiesTracker.h"

#include <chrono>
#include <exception>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "framework/Services/Sdk/AnalyticsSdk.h"

namespace Corvane::Services {

using Engine::Log;

// Reports user properties to analytics and keeps the running totals behind them in PlayerPrefs.
// The counting methods go through AddCount or AddSeconds, which read the stored total, send the
// new one through SetProperty and store it. Time comes from two sources: Update adds up frame time
// for the song, while MeasureForeground takes wall-clock spans when the app pauses or quits. Awake
// registers the one instance that this method returns, and it is null before that and after
// OnDestroy.
UserPropertiesTracker* UserPropertiesTracker::Instance() {
    if (!instance_) Log::Error("InterstitialManager instance is null, is this an error?");
    return instance_;
}

// Builds the list of accepted keys, each mapped to the name sent to the SDK. A new property must
// be added here, or SetProperty refuses it.
UserPropertiesTracker::UserPropertiesTracker() {
    for (const char* key : {AB,
                            UID,
                            BANNERADS_CLICK,
                            BANNERADS_SHOW,
                            FULLADS_CLICK,
                            FULLADS_FINISH,
                            FULLADS_SHOW,
                            VIDEOADS_CLICK,
                            VIDEOADS_FINISH,
                            VIDEOADS_SHOW,
                            IAPLTV,
                            LVL,
                            SCREEN,
                            SESSION,
                            SESSION_DURATION,
                            SONG_BUY,
                            SONG_END,
                            SONG_START,
                            TOTAL_TIME,
                            PLAY_TIME,
                            APPSFLYER_ID})
        keyMap[key] = key;
    // The short keys are other names of four properties.
    keyMap[CCOL] = SONG_END;
    keyMap[COWN] = SONG_START;
    keyMap[SCOL] = TOTAL_TIME;
    // A value set under SOWN therefore reaches the SDK under the name PLAY_TIME.
    keyMap[SOWN] = PLAY_TIME;
}

void UserPropertiesTracker::Awake() {
    if (instance_ && instance_ != this) {
        scene().Destroy(&gameObject());  // only the first tracker measures
        return;
    }
    instance_ = this;
}

void UserPropertiesTracker::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here; the check keeps it from clearing the
    // pointer to the first tracker.
    if (instance_ == this) instance_ = nullptr;
}

bool UserPropertiesTracker::SetProperty(const std::string& key, const EventValue& value) {
    const auto found = keyMap.find(key);
    if (found == keyMap.end()) {
        Log::Error(gameObject().Name() + " you are not init for this key, and it not be tracked!");
        return false;
    }
    // Until analytics is ready the value is not sent and not queued; the caller learns it from the
    // false result.
    if (!FirebaseManager::isFirebaseAnalyticInitSuccess) return false;
    const std::string text = EventValueText(value);
    Log::Info("UserPropertiesTracker [" + key + "] : " + text);
    try {
        // The mapped name is sent, not the key passed in. An SDK exception ends here as a logged
        // error and false, so it can't interrupt the game code that counts.
        SdkSlot<AnalyticsSdk>::Get().SetUserProperty(found->second, text);
    } catch (const std::exception& e) {
        Log::Error("UserPropertiesTracker [" + key + "]: " + e.what());
        return false;
    }
    return true;
}

void UserPropertiesTracker::SetLevel(int level) {
    SetProperty(LVL, std::int64_t{level});
}

void UserPropertiesTracker::SetUID(const std::string& value) {
    SetProperty(UID, value);
}

void UserPropertiesTracker::SetAppsFlyerID(const std::string& ID) {
    SetProperty(APPSFLYER_ID, ID);
    Log::Error("Check ID = " + ID);  // a debug line the team greps for, at error level
}

void UserPropertiesTracker::AddCount(const char* key) {
    // The total is stored even if SetProperty returned false. With 4 stored and analytics not
    // ready, 5 is stored unsent, and the next count sends 6, so no count is lost.
    const std::int32_t count = GetCachedInt(key) + 1;
    SetProperty(key, std::int64_t{count});
    CacheInt(key, count);
}

void UserPropertiesTracker::AddSeconds(const char* key, float value) {
    // Works as AddCount does, with the sum kept as a float; it is widened to double only because
    // EventValue has no float.
    const float total = GetCachedFloat(key) + value;
    SetProperty(key, static_cast<double>(total));
    CacheFloat(key, total);
}

void UserPropertiesTracker::AddInterstitialFinishCount() {
    AddCount(FULLADS_FINISH);
}
void UserPropertiesTracker::AddRewardVideoShowCount() {
    AddCount(VIDEOADS_SHOW);
}
void UserPropertiesTracker::AddSessionCount() {
    AddCount(SESSION);
}
void UserPropertiesTracker::AddSongBuy() {
    AddCount(SONG_BUY);
}

void UserPropertiesTracker::AddSongStart() {
    AddCount(SONG_START);
    // Both timers restart with the song, so the time AddSongEnd adds is what has passed since this
    // call.
    playTimePassed = 0.0f;
    timePlay = 0.0f;
}

void UserPropertiesTracker::AddSongEnd() {
    AddCount(SONG_END);
    // playTimePassed isn't reset here; it runs on until the next AddSongStart.
    AddTimeSP(playTimePassed);
}

void UserPropertiesTracker::AddTotalPlayTime(float value) {
    AddSeconds(TOTAL_TIME, value);
}
void UserPropertiesTracker::AddTimeSP(float value) {
    AddSeconds(PLAY_TIME, value);
}
void UserPropertiesTracker::UpdateTotalPlayTime() {
    AddTotalPlayTime(MeasureForeground());
}
void UserPropertiesTracker::UpdateTotalTimeSP() {
    AddTimeSP(playTimePassed);
}

float UserPropertiesTracker::MeasureForeground() {
    const AnalyticsClock::TimePoint now = AnalyticsClock::Now();
    // A default time point means that measuring has not begun. The first call only sets the start
    // and returns 0, or the span would be counted from the clock's epoch.
    if (curTotalTime == AnalyticsClock::TimePoint{}) {
        curTotalTime = now;
        return 0.0f;
    }
    const std::chrono::duration<float> passed = now - curTotalTime;
    // Each measurement begins where the last one ended, so no span is counted twice: calls at
    // 10:00:00, 10:00:30 and 10:00:50 return 0, 30 and 20 seconds.
    curTotalTime = now;
    return passed.count();
}

void UserPropertiesTracker::Update() {
    playTimePassed += Engine::Time::DeltaTime();
    timePlay += Engine::Time::DeltaTime();
}

void UserPropertiesTracker::OnApplicationPause(bool paused) {
    // Going to the background banks the span since the last mark; coming back moves the mark
    // without adding anything.
    if (paused)
        UpdateTotalPlayTime();
    else
        curTotalTime = AnalyticsClock::Now();  // the background is not counted
}

void UserPropertiesTracker::OnApplicationQuit() {
    // Adds the span since the last pause, resume or measurement, which would otherwise be missing
    // from the total.
    UpdateTotalPlayTime();
}

std::int32_t UserPropertiesTracker::GetCachedInt(const std::string& key) {
    // A key that was never stored reads as 0, so the first AddCount gives 1 without any setup.
    return Engine::PlayerPrefs::GetInt(key, 0);
}
float UserPropertiesTracker::GetCachedFloat(const std::string& key) {
    return Engine::PlayerPrefs::GetFloat(key, 0.0f);
}
void UserPropertiesTracker::CacheInt(const std::string& key, std::int32_t value) {
    Engine::PlayerPrefs::SetInt(key, value);
}
void UserPropertiesTracker::CacheFloat(const std::string& key, float value) {
    Engine::PlayerPrefs::SetFloat(key, value);
}
void UserPropertiesTracker::CacheString(const std::string& key, const std::string& value) {
    Engine::PlayerPrefs::SetString(key, value);
}

}  // namespace Corvane::Services
