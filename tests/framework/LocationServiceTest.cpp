// The location service: the language fallback offline, the geo-IP lookup and the world time
// against the local development backend, the answers it refuses, and the date-time reader.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "framework/Services/Location/LocationService.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/StepUntil.h"
#include "tools/devserver/DevServer.h"

using namespace Corvane::Services;
using Engine::Testing::LogCapture;
using Engine::Testing::ScopedEnv;
using Json = nlohmann::ordered_json;

namespace {

// 2026-12-23T15:00:00.5Z: the backend's fixed world clock.
std::chrono::system_clock::time_point FixedNow() {
    using namespace std::chrono;
    // The clock never moves, so tests can compare world times for exact equality. The extra half
    // second shows that the fraction of a second survives the trip through the answer text as
    // well.
    return sys_days{year{2026} / December / 23} + hours(15) + milliseconds(500);
}

// Gives each test its own backend, scene and log capture. Tests that need a service call Configure
// first and Created second, then step frames until the awaited result shows up, because answers
// arrive while the scene is stepped and not inside Create.
class LocationServiceTest : public ::testing::Test {
protected:
    // The backend is built here but not started. Configure starts it when a test wants to be
    // online, so an offline test leaves it idle.
    LocationServiceTest() {
        DevBackend::DevServer::Options options;
        options.clock = FixedNow;
        // Each request line, such as "GET /json 200", is kept in arrival order. The tests compare
        // the whole list, which shows what was asked and also what was not.
        options.log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            requests_.push_back(line);
        };
        backend_ = std::make_unique<DevBackend::DevServer>(std::move(options));
    }
    // The settings and the reachability are set through static calls and outlive the fixture. Both
    // are put back here, or a test that goes offline would leave the next one without network.
    ~LocationServiceTest() override {
        ServiceSettings::Reload();
        Engine::Application::SetInternetReachability(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // Settings with the given device language, pointed at the backend when online.
    void Configure(const std::string& language, bool online) {
        // Starts from default settings on each call, so nothing from an earlier Configure carries
        // over. Offline, the two endpoints keep their defaults and the language is the one thing
        // set.
        ServiceSettings settings;
        settings.device.language = language;
        if (online) {
            // The server has to run before the next two lines, since both endpoints are built from
            // the address it reports. A failed start is recorded with the server's own error text,
            // and the setup goes on.
            EXPECT_TRUE(backend_->Start(0, {})) << backend_->Error();
            settings.endpoints.geoIp = backend_->Url() + "/json";
            // The trailing slash matters because the zone name is appended directly:
            // "/api/timezone/" and "Asia/Tokyo" give the path "/api/timezone/Asia/Tokyo".
            settings.endpoints.worldTime = backend_->Url() + "/api/timezone/";
        }
        ServiceSettings::Set(settings);
    }
    LocationService& Created() { return LocationService::Create(scene); }

    // Steps frames until done holds; the real-time limit only guards against a hang.
    bool StepUntil(const std::function<bool()>& done) {
        return Engine::Testing::StepUntil(scene, done);
    }
    // Returns a copy made under the lock that the log callback also takes, so a caller can go
    // through the list while the server still adds lines.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    LogCapture log;
    Engine::Scene scene;
    std::unique_ptr<DevBackend::DevServer> backend_;

private:
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace

TEST_F(LocationServiceTest, WithoutAnEndpointTheDeviceLanguageGivesTheCountry) {
    struct Case {
        const char* language;
        const char* code;
    };
    // The lower-case "japanese" shows that case doesn't matter. "Hindi" is a known language that
    // still ends at "US", while "Klingon" is unknown: it gets the same default, but is named in
    // the log.
    for (const Case& c : {Case{"English", "US"}, Case{"Vietnamese", "VN"}, Case{"japanese", "JP"},
                          Case{"Chinese (simplified)", "CN"}, Case{"Serbo-Croatian", "SP"},
                          Case{"Czech", "HK"}, Case{"Hindi", "US"}, Case{"Klingon", "US"}}) {
        Configure(c.language, false);
        LocationService& service = Created();
        EXPECT_EQ(service.GetCountryCode(), c.code) << c.language;
        // A country taken from the language doesn't count as a completed lookup, so isInit stays
        // false and there is no world time.
        EXPECT_FALSE(service.isInit) << c.language;
        EXPECT_FALSE(service.CurWorldTime()) << c.language;
        // The old service is destroyed and one frame is stepped before the next round creates
        // another in the same scene.
        scene.Destroy(&service.gameObject());
        scene.Step(1.0f / 60);
    }
    EXPECT_TRUE(log.Mentions("device.language 'Klingon'"));
    EXPECT_FALSE(log.Mentions("Error While Sending"));  // nothing was sent
}

TEST_F(LocationServiceTest, WithoutASettingTheSystemLocaleGivesTheLanguage) {
    struct Case {
        const char* lcAll;
        const char* lang;
        SystemLanguage language;
    };
    // The rows fix the precedence: LC_ALL "de_DE.UTF-8" beats LANG "en_US.UTF-8" and gives German.
    // LC_ALL "C" also wins over LANG "vi_VN", so the result is Unknown rather than Vietnamese. A
    // bare "en" without a region is enough.
    for (const Case& c : {Case{nullptr, "vi_VN.UTF-8", SystemLanguage::Vietnamese},
                          Case{"de_DE.UTF-8", "en_US.UTF-8", SystemLanguage::German},
                          Case{nullptr, "en", SystemLanguage::English},
                          Case{nullptr, "hi_IN", SystemLanguage::Hindi},
                          Case{"C", "vi_VN", SystemLanguage::Unknown},
                          Case{nullptr, nullptr, SystemLanguage::Unknown}}) {
        // The three variables are overridden for one round, so the machine's own locale can't
        // decide the result. LC_MESSAGES is left out in every row.
        ScopedEnv all("LC_ALL", c.lcAll ? std::optional<std::string>(c.lcAll) : std::nullopt);
        ScopedEnv messages("LC_MESSAGES", std::nullopt);
        ScopedEnv lang("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
        // An empty language counts as no setting, which sends DeviceLanguage on to the
        // environment.
        Configure("", false);
        EXPECT_EQ(LocationService::DeviceLanguage(), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
    EXPECT_EQ(LocationService::CountryCodeForLanguage(SystemLanguage::Hindi), "US");
    EXPECT_EQ(LocationService::CountryCodeForLanguage(SystemLanguage::Unknown), "US");
}

TEST_F(LocationServiceTest, WithoutNetworkNothingIsSentAndTheLanguageDecides) {
    Configure("English", true);
    // The backend is running and both endpoints are set, so reachability alone holds the request
    // back. That gives the empty request list below its meaning.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    LocationService& service = Created();
    // The fallback code is filled in while frames are stepped, so the test waits for it instead of
    // reading it straight after Created.
    ASSERT_TRUE(StepUntil([&] { return !service.countryCode.empty(); }));
    EXPECT_EQ(service.GetCountryCode(), "US");
    EXPECT_TRUE(log.Mentions("Error While Sending: NotReachable"));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(LocationServiceTest, ALookupThatIsNoSuccessIsLikeNoAnswer) {
    Configure("English", true);
    // The answer carries a usable country and zone on purpose. With the status "fail" neither may
    // be used: the result is "US" from the language, not "VN".
    backend_->SetGeoIpAnswer(Json{{"status", "fail"}, {"countryCode", "VN"}, {"timezone", "UTC"}});
    LocationService& service = Created();
    ASSERT_TRUE(StepUntil([&] { return !service.countryCode.empty(); }));
    EXPECT_EQ(service.GetCountryCode(), "US");
    EXPECT_FALSE(service.isInit);
    EXPECT_TRUE(log.Mentions("Received response from server: {\"status\":\"fail\""));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /json 200"}));  // no world time asked

    std::vector<std::string> passed;
    // The callback form passes on a code even when the lookup fails. The first call gets "US" from
    // the language. After the backend's answer is changed, the second gets "JP", so the earlier
    // failure didn't settle the country for good.
    service.GetLocation([&](const std::string& code) { passed.push_back(code); });
    ASSERT_TRUE(StepUntil([&] { return passed.size() == 1; }));
    // There is no timezone in this answer: a status of success and a country code are enough for
    // the callback.
    backend_->SetGeoIpAnswer(Json{{"status", "success"}, {"countryCode", "JP"}});
    service.GetLocation([&](const std::string& code) { passed.push_back(code); });
    ASSERT_TRUE(StepUntil([&] { return passed.size() == 2; }));
    EXPECT_EQ(passed, (std::vector<std::string>{"US", "JP"}));
}

TEST_F(LocationServiceTest, ASuccessfulLookupGivesCountryZoneThenTheWorldTime) {
    Configure("English", true);
    LocationService& service = Created();
    int completions = 0;
    // The action is set before any frame is stepped by the test, so the completion can't slip past
    // the counter.
    service.OnGetWorldTimeCompletedAction = [&] { ++completions; };
    ASSERT_TRUE(StepUntil([&] { return completions > 0; }));

    EXPECT_EQ(service.GetCountryCode(), "VN");
    // Both codes are kept side by side. The looked-up "VN" outranks the language's "US" in
    // GetCountryCode, but doesn't overwrite it.
    EXPECT_EQ(service.languageCountryCode, "US");
    EXPECT_EQ(service.timezone, "Asia/Ho_Chi_Minh");
    EXPECT_TRUE(service.isInit);
    EXPECT_TRUE(service.isWorldTimeSuccess);
    ASSERT_TRUE(service.CurWorldTime());
    EXPECT_EQ(*service.CurWorldTime(), FixedNow());
    EXPECT_TRUE(log.Mentions("IGetWorldTime from server: "));
    // The order is fixed by the data: the zone in the first answer forms the path of the second
    // request.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /json 200",
                                                    "GET /api/timezone/Asia/Ho_Chi_Minh 200"}));

    service.RefeshLocation();  // everything is known: nothing more is asked
    scene.Step(1.0f / 60);
    EXPECT_EQ(Requests().size(), 2u);
    EXPECT_EQ(completions, 1);
}

TEST_F(LocationServiceTest, AFailedWorldTimeIsAskedAgainOnTheNextRefresh) {
    Configure("English", true);
    // The lookup succeeds, but the backend has no such zone and answers the second request with
    // 404. Country and world time can therefore fail separately.
    backend_->SetGeoIpAnswer(
        Json{{"status", "success"}, {"countryCode", "JP"}, {"timezone", "Asia/Atlantis"}});
    LocationService& service = Created();
    bool completed = false;
    service.OnGetWorldTimeCompletedAction = [&] { completed = true; };
    // The test waits for the log line, as that is where the failed request shows.
    ASSERT_TRUE(StepUntil([&] { return log.Mentions("Error While Sending: "); }));
    EXPECT_EQ(service.GetCountryCode(), "JP");
    EXPECT_FALSE(service.CurWorldTime());

    // With the zone replaced by hand, the refresh asks for the world time alone. The known country
    // isn't looked up again, so "GET /json" stays in the list once.
    service.timezone = "Asia/Tokyo";
    service.RefeshLocation();
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    EXPECT_EQ(*service.CurWorldTime(), FixedNow());
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{"GET /json 200", "GET /api/timezone/Asia/Atlantis 404",
                                        "GET /api/timezone/Asia/Tokyo 200"}));
}

TEST_F(LocationServiceTest, UnreadableAnswersAreLoggedAndChangeNothing) {
    struct Case {
        Json geoIp;
        const char* worldTimePath;  // appended to the backend's address
        const char* logged;
    };
    // Each row fails one step further on: the answer isn't an object, the country code is a
    // number, the zone holds characters no zone name has, and finally the time text can't be read.
    // The last row passes the zone check with "UTC" and fails in the world-time step.
    const std::vector<Case> cases = {
        {Json("just a text"), "/api/timezone/", "GetLocation error:: the answer is not"},
        {Json{{"status", "success"}, {"countryCode", 84}}, "/api/timezone/",
         "GetLocation error:: countryCode is not a text"},
        {Json{{"status", "success"}, {"countryCode", "VN"}, {"timezone", "../../events?x="}},
         "/api/timezone/", "'../../events?x=' is not a time-zone name"},
        // The geo-IP route answers the world-time request: no readable utc_datetime in it.
        {Json{{"status", "success"}, {"timezone", "UTC"}, {"utc_datetime", "yesterday"}},
         "/json?zone=", "IGetWorldTime error:: utc_datetime 'yesterday'"},
    };
    for (const Case& c : cases) {
        Configure("English", true);
        // Configure has just started the backend and set both addresses. The settings are read
        // back so that the world-time address alone is replaced by the row's path.
        ServiceSettings settings = ServiceSettings::Get();
        settings.endpoints.worldTime = backend_->Url() + c.worldTimePath;
        ServiceSettings::Set(settings);
        backend_->SetGeoIpAnswer(c.geoIp);
        // Clearing the log keeps a message from an earlier round from ending this round's wait.
        log.Clear();
        LocationService& service = Created();
        EXPECT_TRUE(StepUntil([&] { return log.Mentions(c.logged); })) << c.logged;
        EXPECT_FALSE(service.CurWorldTime()) << c.logged;
        EXPECT_FALSE(service.isWorldTimeSuccess) << c.logged;
        scene.Destroy(&service.gameObject());
        scene.Step(1.0f / 60);
        // Configure starts the backend again in the next round, so each round ends by stopping it.
        backend_->Stop();
    }
}

TEST(LocationDateTime, ReadsTheFormsTheServicesWrite) {
    using namespace std::chrono;
    const auto base = sys_days{year{2026} / December / 23} + hours(15);
    struct Case {
        const char* text;
        system_clock::duration after;  // from 2026-12-23T15:00:00Z
    };
    // Offsets are subtracted to reach UTC: 22:00 at +07:00, 05:00 at -1000 and 20:30 at +05:30 all
    // give 15:00, and midnight on the 24th at +09 falls back to the 23rd. Without an offset the
    // text is read as UTC, missing seconds count as zero, and fraction digits after the ninth are
    // dropped.
    for (const Case& c : {
             Case{"2026-12-23T15:00:00.000000+00:00", {}},
             Case{"2026-12-23T22:00:00.123456+07:00", microseconds(123456)},
             Case{"2026-12-23T15:00:00Z", {}},
             Case{"2026-12-23 15:00:00", {}},
             Case{"2026-12-23T15:00", {}},
             Case{"2026-12-23T15:00:01.5", milliseconds(1500)},
             Case{"2026-12-23T15:00:00.1234567891Z", nanoseconds(123456789)},
             Case{"2026-12-23T05:00:00-1000", {}},
             Case{"2026-12-23T20:30:00+05:30", {}},
             Case{"2026-12-24T00:00:00+09", {}},
         }) {
        const auto parsed = LocationService::ParseDateTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, base + c.after) << c.text;
    }
    // The whole text has to fit. A date alone, month 13, 30 February, hour 24, a one-digit offset,
    // a point without digits and trailing words are refused rather than rounded or cut.
    for (const char* bad :
         {"", "yesterday", "2026-12-23", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z",
          "2026-12-23T24:00:00Z", "2026-12-23T15:00:00+7", "2026-12-23T15:00:00.Z",
          "2026-12-23T15:00:00 UTC", "2026/12/23T15:00:00Z"}) {
        EXPECT_FALSE(LocationService::ParseDateTime(bad)) << bad;
    }
}
