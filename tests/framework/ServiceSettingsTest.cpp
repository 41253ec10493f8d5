// The service settings: shipped values, the user's override merged over them, bad input.
#include "framework/Services/Settings/ServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/App/Application.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Corvane::Services::ServiceSettings;
using Engine::Testing::LogCapture;
using Engine::Testing::TempDir;

// Tests ServiceSettings by two routes: Read, which merges a shipped text and a user text into a
// returned value, and Reload with Get, which work on settings shared by the whole process. The
// first two tests hand texts to Read and touch no files. The last one points the data folder at a
// temporary directory, and calls Reload after each change so that Get shows it. It ends by
// clearing the folder and reloading, so its override does not reach later tests.
TEST(ServiceSettingsTest, UserTextOverridesMemberByMember) {
    const ServiceSettings s = ServiceSettings::Read(
        R"({"endpoints":{"remoteConfig":"http://a","analytics":"http://b"},
            "demoAds":{"fillRate":0.5,"seed":9},"developer":{"accessCode":"111"}})",
        R"({"endpoints":{"analytics":"http://c"},"demoAds":{"loadDelaySeconds":2.5}})");
    EXPECT_EQ(s.endpoints.remoteConfig, "http://a");
    EXPECT_EQ(s.endpoints.analytics, "http://c");
    EXPECT_FLOAT_EQ(s.demoAds.fillRate, 0.5f);
    EXPECT_FLOAT_EQ(s.demoAds.loadDelaySeconds, 2.5f);
    EXPECT_EQ(s.demoAds.seed, 9u);
    EXPECT_EQ(s.developer.accessCode, "111");
}

TEST(ServiceSettingsTest, BadTextOrWrongTypesKeepTheValuesBefore) {
    LogCapture log;
    const ServiceSettings brokenUser =
        ServiceSettings::Read(R"({"endpoints":{"geoIp":"http://geo"}})", "{not json");
    EXPECT_EQ(brokenUser.endpoints.geoIp, "http://geo");

    // Each member is judged by itself: a number for a text, a text for a number and an array for a
    // record all leave the built-in value.
    const ServiceSettings wrongTypes = ServiceSettings::Read(
        R"({"endpoints":{"geoIp":5},"demoAds":{"fillRate":"lots"},"developer":[1]})", "");
    EXPECT_EQ(wrongTypes.endpoints.geoIp, "");
    EXPECT_FLOAT_EQ(wrongTypes.demoAds.fillRate, 1.0f);
    EXPECT_EQ(wrongTypes.developer.accessCode, "420631");

    // A value of the right type can still be refused: 3 is out of range for fillRate, so it stays
    // 1.0.
    const ServiceSettings outOfRange = ServiceSettings::Read(R"({"demoAds":{"fillRate":3}})", "");
    EXPECT_FLOAT_EQ(outOfRange.demoAds.fillRate, 1.0f);
    EXPECT_TRUE(log.Mentions("user's settings.json is not a JSON object"));
    EXPECT_TRUE(log.Mentions("endpoints.geoIp"));
}

TEST(ServiceSettingsTest, ShippedFileIsOfflineAndTheWritableFolderOverridesIt) {
    TempDir data;
    Engine::Application::SetDataDir(data.path());
    ServiceSettings::Reload();
    const ServiceSettings& shipped = ServiceSettings::Get();
    EXPECT_TRUE(shipped.endpoints.remoteConfig.empty());
    EXPECT_TRUE(shipped.endpoints.analytics.empty());
    EXPECT_TRUE(shipped.endpoints.geoIp.empty());
    EXPECT_EQ(shipped.mediation.sdkKey.size(), 86u);
    EXPECT_EQ(shipped.mobileAds.openId.size(), 38u);
    EXPECT_EQ(shipped.attribution.devKey.size(), 22u);
    EXPECT_EQ(shipped.developer.accessCode, "420631");
    EXPECT_FALSE(shipped.storage.cipherPassword.empty());

    // The unnamed stream closes at the end of this statement, so the text is on disk before Reload
    // reads it.
    std::ofstream(data.path() / "settings.json")
        << R"({"endpoints":{"remoteConfig":"http://127.0.0.1:1/rc"}})";
    ServiceSettings::Reload();
    EXPECT_EQ(ServiceSettings::Get().endpoints.remoteConfig, "http://127.0.0.1:1/rc");
    EXPECT_EQ(ServiceSettings::Get().developer.accessCode, "420631");

    Engine::Application::SetDataDir({});
    ServiceSettings::Reload();
}
