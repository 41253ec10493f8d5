// The local remote configuration SDK against a small server on 127.0.0.1: each answer the
// server can give, a cancelled request, no endpoint (nothing sent), and the bridge's whole
// fetch over it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Net/WebRequest.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "framework/Services/RemoteConfig/HttpRemoteConfigSdk.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "support/LogCapture.h"
#include "support/StepUntil.h"
#include "support/TempDir.h"

using namespace Corvane::Services;
using namespace std::chrono_literals;
using FetchOutcome = RemoteConfigSdk::FetchOutcome;
using LastFetchStatus = RemoteConfigSdk::LastFetchStatus;

namespace {

// Runs HttpRemoteConfigSdk over real HTTP against a server on its own thread. Endpoint points the
// service settings at one of the server's paths, and Fetch starts a request and steps the scene
// until the outcome arrives. Callbacks run during scene steps and not inside the call that started
// the work, so each wait has to keep stepping frames. The last test puts FirebaseManager on top
// and follows the parameters into PlayerPrefs and the parsed record.
constexpr float kFrame = 1.0f / 60.0f;

// Answers every path under /rc/ from a table; /rc/hang holds its answer until teardown.
class ConfigServer {
public:
    // Binds before the thread starts, so port_ is set once and never changes while requests run;
    // letting the system choose the port avoids clashes. The loop waits up to 10 s for the
    // listener and reports nothing itself: a failed start shows up in Ready.
    ConfigServer() {
        // One request per connection, so an idle kept-alive connection does not hold a server
        // thread at teardown.
        server_.set_keep_alive_max_count(1);
        server_.Get(R"(/rc/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before any waiting, so a test can see that the hanging request has arrived
            // while its answer is still held back.
            ++hits_;
            const std::string name = req.matches[1];
            if (name == "hang") {
                std::unique_lock lock(mutex_);
                // The condition is checked under the lock, so a stop signalled before the wait
                // began is not missed. The 10 s limit bounds the wait if no signal comes.
                released_.wait_for(lock, 10s, [this] { return stopping_; });
            }
            if (name == "error") {
                res.status = 500;
                res.set_content("broken", "text/plain");
                return;
            }
            res.set_content(Body(name), "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    // The order matters: the flag is set under the lock, then the waiting handler is woken, and
    // only then is the server stopped and its thread joined. Joining first would sit out the
    // handler's 10 s wait.
    ~ConfigServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    bool Ready() const { return port_ > 0 && server_.is_running(); }
    std::string Url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/rc/" + name;
    }
    int Hits() const { return hits_; }

private:
    // The success answer mixes forms on purpose: numbers as text, a record as escaped JSON text,
    // and a bare false. Any name without a branch, such as garbage, gets a body that is not JSON.
    static std::string Body(const std::string& name) {
        if (name == "success")
            return R"({"status":"success","fetchTime":"2026-12-23T15:00:00Z","parameters":{)"
                   R"("MinLevelBannerAds":"2","AdsInterval":"45","MAXAdsNetwork":"{\"Key\":\"k\"}",)"
                   R"("EnableUMP":false}})";
        if (name == "throttled")
            return R"({"status":"throttled","throttleEndTime":"2026-12-23T16:00:00Z"})";
        if (name == "pending") return R"({"status":"pending"})";
        if (name == "odd") return R"({"status":"maybe"})";
        return "not json";
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Written on the server's threads and read on the test's, hence atomic; stopping_ is a plain
    // bool because mutex_ guards it.
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

class HttpRemoteConfigTest : public ::testing::Test {
protected:
    HttpRemoteConfigTest() {
        Engine::Application::SetDataDir(data_.path());
        Engine::PlayerPrefs::Reset();
    }
    ~HttpRemoteConfigTest() override {
        // Endpoint replaces the shared settings, so they are reloaded to drop the test address
        // before another test reads them.
        ServiceSettings::Reload();
        Engine::PlayerPrefs::Reset();
        Engine::Application::SetDataDir({});
    }
    // The check sits here because a fatal assertion cannot be used in a constructor; a server that
    // did not start ends the test before its body runs.
    void SetUp() override { ASSERT_TRUE(server.Ready()); }

    void Endpoint(const std::string& url) {
        // Works on a copy and sets the whole record back, so the other settings keep their values.
        ServiceSettings settings = ServiceSettings::Get();
        settings.endpoints.remoteConfig = url;
        ServiceSettings::Set(settings);
    }
    // Steps frames until done() holds; the real-time limit only guards against a hang.
    bool StepUntil(const std::function<bool()>& done) {
        return Engine::Testing::StepUntil(scene, done, kFrame);
    }
    // If the outcome never comes, the failed expectation does not stop the test. The empty
    // optional returned then equals no outcome, so the caller's comparison fails as well.
    std::optional<FetchOutcome> Fetch() {
        std::optional<FetchOutcome> outcome;
        sdk->FetchNoCache([&outcome](FetchOutcome o) { outcome = o; });
        EXPECT_FALSE(outcome);  // never inside the call
        EXPECT_TRUE(StepUntil([&] { return outcome.has_value(); }));
        return outcome;
    }

    Engine::Testing::TempDir data_;
    ConfigServer server;
    Engine::Scene scene;
    std::shared_ptr<HttpRemoteConfigSdk> sdk = std::make_shared<HttpRemoteConfigSdk>();
};

TEST_F(HttpRemoteConfigTest, TheDependencyCheckAnswersAvailableInTheNextFrame) {
    std::string status;
    sdk->CheckAndFixDependencies([&status](const std::string& s) { status = s; });
    EXPECT_TRUE(status.empty());
    scene.Step(kFrame);
    EXPECT_EQ(status, "available");
}

// What each answer of the server makes of the fetch.
TEST_F(HttpRemoteConfigTest, EachServerAnswerGivesItsOutcomeAndStatus) {
    struct Case {
        const char* path;
        FetchOutcome outcome;
        LastFetchStatus status;
        const char* error;  // the start of LastError
    };
    // The throttled case comes first so that its end time has to survive the four later fetches.
    // An empty error text matches any LastError, so the two completed cases do not check it. The
    // odd case is valid JSON with an unknown status, and counts as unreadable just like text that
    // is not JSON.
    const Case cases[] = {
        {"throttled", FetchOutcome::Completed, LastFetchStatus::FailureThrottled, ""},
        {"pending", FetchOutcome::Completed, LastFetchStatus::Pending, ""},
        {"error", FetchOutcome::Failed, LastFetchStatus::FailureOther, "HTTP/1.1 500"},
        {"garbage", FetchOutcome::Failed, LastFetchStatus::FailureOther, "unreadable answer"},
        {"odd", FetchOutcome::Failed, LastFetchStatus::FailureOther, "unreadable answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Endpoint(server.Url(c.path));
        EXPECT_EQ(Fetch(), c.outcome);
        EXPECT_EQ(sdk->Info().status, c.status);
        EXPECT_TRUE(sdk->LastError().starts_with(c.error)) << sdk->LastError();
    }
    EXPECT_EQ(sdk->Info().throttledEndTime, "2026-12-23T16:00:00Z");
    EXPECT_TRUE(sdk->Info().fetchTime.empty());  // no successful fetch yet
    // Five cases and five hits: a failed fetch is not retried.
    EXPECT_EQ(server.Hits(), 5);
}

TEST_F(HttpRemoteConfigTest, ASuccessfulFetchIsActiveOnlyAfterActivationInTheServersOrder) {
    Endpoint(server.Url("success"));
    EXPECT_EQ(Fetch(), FetchOutcome::Completed);
    EXPECT_EQ(sdk->Info().status, LastFetchStatus::Success);
    EXPECT_EQ(sdk->Info().fetchTime, "2026-12-23T15:00:00Z");
    // The fetch has completed, but its values stay out of sight until Activate has run.
    EXPECT_TRUE(sdk->Keys().empty());
    bool activated = false;
    sdk->Activate([&activated] { activated = true; });
    scene.Step(kFrame);
    EXPECT_TRUE(activated);
    // Sorting by name would put AdsInterval first; the expected list keeps the order in which the
    // server wrote the members.
    EXPECT_EQ(sdk->Keys(), (std::vector<std::string>{"MinLevelBannerAds", "AdsInterval",
                                                     "MAXAdsNetwork", "EnableUMP"}));
    EXPECT_EQ(sdk->Value("MAXAdsNetwork"), R"({"Key":"k"})");
    EXPECT_EQ(sdk->Value("EnableUMP"), "false");  // not text: its own JSON text
    EXPECT_EQ(sdk->Value("Missing"), "");

    // A later throttled answer keeps the active values and the time of the last success.
    Endpoint(server.Url("throttled"));
    EXPECT_EQ(Fetch(), FetchOutcome::Completed);
    // The throttled body carries neither parameters nor a fetch time, so both checks read what the
    // earlier success left.
    EXPECT_EQ(sdk->Info().fetchTime, "2026-12-23T15:00:00Z");
    EXPECT_EQ(sdk->Value("AdsInterval"), "45");
}

TEST_F(HttpRemoteConfigTest, WithoutAnEndpointTheFetchFailsAtOnceAndSendsNothing) {
    Endpoint("");
    std::optional<FetchOutcome> outcome;
    sdk->FetchNoCache([&outcome](FetchOutcome o) { outcome = o; });
    EXPECT_FALSE(outcome);
    // One frame is enough because no request is made, so there is no network time to wait for.
    scene.Step(kFrame);
    EXPECT_EQ(outcome, FetchOutcome::Failed);
    EXPECT_EQ(sdk->LastError(), "NotReachable");
    EXPECT_EQ(sdk->Info().status, LastFetchStatus::FailureOther);
    EXPECT_EQ(server.Hits(), 0);
}

TEST_F(HttpRemoteConfigTest, AnAbortedRequestIsACancelledFetch) {
    Endpoint(server.Url("hang"));
    std::optional<FetchOutcome> outcome;
    sdk->FetchNoCache([&outcome](FetchOutcome o) { outcome = o; });
    // Waits until the server has the request, so that the shutdown hits one that is truly under
    // way.
    ASSERT_TRUE(StepUntil([this] { return server.Hits() == 1; }));
    Engine::WebRequest::Shutdown();
    ASSERT_TRUE(StepUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome, FetchOutcome::Cancelled);
    // A cancelled fetch leaves the status as it was before, so it is not counted as a failure.
    EXPECT_EQ(sdk->Info().status, LastFetchStatus::NoFetchYet);
}

// The bridge through the local SDK: fetched, activated, saved as one text, parsed.
TEST_F(HttpRemoteConfigTest, TheBridgeSavesTheServersParametersAsTheLocalCopy) {
    Endpoint(server.Url("success"));
    // The slot must hold the local SDK before Init, which starts the fetch through it.
    ScopedSdk<RemoteConfigSdk> slot(sdk);
    FirebaseManager& remote = FirebaseManager::Create(scene);
    remote.Init();
    ASSERT_TRUE(StepUntil([&] { return remote.IsRemoteConfigFetchEnded(); }));
    EXPECT_TRUE(remote.IsRemoteConfigFetchComplete());
    // The SDK hands out text, yet the saved copy has JSON types: "2" becomes 2, the escaped record
    // becomes an object, and false stays a bool. The order is still the server's.
    EXPECT_EQ(
        Engine::PlayerPrefs::GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL),
        R"({"MinLevelBannerAds":2,"AdsInterval":45,"MAXAdsNetwork":{"Key":"k"},"EnableUMP":false})");
    const FirebaseConfig config = remote.ParseConfig<FirebaseConfig>();
    EXPECT_EQ(config.AdsInterval, 45);
    EXPECT_EQ(config.MAXAdsNetwork.Key, "k");
    // The server's nested record names only Key, and it replaces the built-in record whole, so the
    // reward id is empty.
    EXPECT_TRUE(config.MAXAdsNetwork.RewardIdAndroid.empty());
    EXPECT_FALSE(config.EnableUMP);
    // The flag is static, so it is lowered here to keep it from reaching later tests.
    FirebaseManager::isFirebaseAnalyticInitSuccess = false;
}

}  // namespace
