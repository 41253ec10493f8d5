// Test fixture of the analytics services: a fresh writable folder and store, a scene, recording
// SDKs on both paths sharing one journal, analytics ready, and a wall clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Analytics/AnalyticsClock.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "support/ScriptedAnalyticsSdk.h"
#include "support/ScriptedAttributionSdk.h"
#include "support/TempDir.h"

namespace Corvane::Testing {

// A local date-time (the device's zone), as the player's calendar sees it.
inline Services::AnalyticsClock::TimePoint LocalTime(int year, int month, int day, int hour,
                                                     int minute = 0) {
    return Services::AnalyticsClock::FromLocal(year, month, day, hour, minute);
}

// The names of recorded events, in order.
template <class Event>
std::vector<std::string> Names(const std::vector<Event>& events) {
    std::vector<std::string> names;
    for (const Event& e : events)
        names.push_back(e.name);
    return names;
}

class AnalyticsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AnalyticsFixture() {
        Engine::Application::SetDataDir(dataDir.path());
        Engine::PlayerPrefs::Reset();
        Services::ServiceSettings::Set({});  // no endpoint: nothing leaves the machine
        Services::FirebaseManager::isFirebaseAnalyticInitSuccess = true;
        Services::AnalyticsClock::Set([this] { return now; });
        analyticsSdk->journal = &journal;
        attributionSdk->journal = &journal;
    }
    ~AnalyticsFixture() override {
        Services::AnalyticService::SetPlayerLevelSource({});
        Services::AnalyticsClock::Set({});
        Services::FirebaseManager::isFirebaseAnalyticInitSuccess = false;
        Services::ServiceSettings::Reload();
        Engine::PlayerPrefs::Reset();
        Engine::Application::SetDataDir({});
    }

    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i)
            scene.Step(kFrame);
    }

    Engine::Testing::TempDir dataDir;
    Services::AnalyticsClock::TimePoint now = LocalTime(2026, 12, 23, 12);
    Engine::Scene scene;
    std::shared_ptr<Services::ScriptedAnalyticsSdk> analyticsSdk =
        std::make_shared<Services::ScriptedAnalyticsSdk>();
    std::shared_ptr<ScriptedAttributionSdk> attributionSdk =
        std::make_shared<ScriptedAttributionSdk>();
    Services::ScopedSdk<Services::AnalyticsSdk> analyticsSlot{analyticsSdk};
    Services::ScopedSdk<Services::AttributionSdk> attributionSlot{attributionSdk};
    std::vector<std::string> journal;
};

}  // namespace Corvane::Testing
