// Web GET requests against a local server: each kind of answer, delivered on the main thread
// inside the frame loop, and frames that never wait for the network.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Net/WebRequest.h"
#include "engine/Net/WebRequestSystem.h"
#include "engine/Net/WebRequestWorker.h"
#include "support/LogCapture.h"
#include "support/StepUntil.h"

using namespace Engine;
using namespace Engine::Testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Runs web requests against a small HTTP server in the same process and checks what their
// callbacks receive. A request is started on the test's thread and its answer is handed over while
// the scene steps, so most tests step frames until an Answer record is filled. The /hang route
// lets a test hold a request open and decide when it ends. Switches that outlast a single request,
// such as lockstep and reachability, are put back so that later tests start clean.
constexpr float kStep = 1.0f / 60;
constexpr float kShortTimeout = 0.3f;
constexpr float kLongTimeout = 20.0f;  // longer than any test: the server decides the end

// A local server on a free port. /hang holds its answer until Release() (or teardown).
class LocalServer {
public:
    LocalServer() {
        server_.set_keep_alive_max_count(1);  // no idle connections to wait out at stop
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        // One byte over the cap, with the length announced up front, so the client can refuse it
        // from the header or while reading.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(WebRequestWorker::kMaxBodyBytes + 1, 'x'), "text/plain");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // No length up front: the cap has to hold while the body streams in.
            res.set_chunked_content_provider("text/plain",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 const std::string chunk(1 << 20, 'x');
                                                 // The offset counts the bytes already sent. With a
                                                 // 16 MiB cap, an offset of exactly 16 MiB is not yet
                                                 // over it, so a seventeenth chunk of 1 MiB goes out
                                                 // before the stream ends, and the body is certain to
                                                 // pass the cap.
                                                 if (offset > WebRequestWorker::kMaxBodyBytes) {
                                                     sink.done();
                                                 } else {
                                                     sink.write(chunk.data(), chunk.size());
                                                 }
                                                 return true;
                                             });
        });
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Counted under the lock before the wait, so a test that sees the count rise knows the
            // request has reached the server.
            ++entered_;
            changed_.notify_all();
            // Waiting gives up the mutex, which lets Entered() and Release() get in from the
            // test's thread meanwhile.
            changed_.wait_for(lock, 10s, [this] { return released_; });  // bounded if forgotten
            res.set_content("released", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known to Url() as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so teardown must not come first.
        const auto deadline = Clock::now() + 10s;
        while (!server_.is_running() && Clock::now() < deadline)
            std::this_thread::yield();
    }
    bool Ready() const { return port_ > 0 && server_.is_running(); }
    ~LocalServer() {
        // Must come first: a handler still held in /hang would otherwise keep the server from
        // finishing, and the join below would wait for it.
        Release();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Entered() {
        std::lock_guard lock(mutex_);
        return entered_;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        // The flag is never reset, so after the first release later /hang requests are answered
        // without waiting.
        released_ = true;
        changed_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool released_ = false;
};

// A port on 127.0.0.1 that nothing listens on: bound by the system, then given up.
int UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system to choose a free one;
    // getsockname then reads back the choice.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    // The port is stored in network byte order and has to be converted before it goes into a URL.
    return ntohs(address.sin_port);
}

// Records what a callback received. The called flag separates "no answer yet" from a failed
// answer, as success is false in both cases.
struct Answer {
    bool called = false;
    bool success = false;
    std::string text;
    std::thread::id thread;
};

// The returned callback holds a reference, so the Answer must stay alive until the request is
// answered or dropped.
WebRequest::Callback Into(Answer& answer) {
    return [&answer](bool success, std::string text) {
        answer.called = true;
        answer.success = success;
        answer.text = std::move(text);
        answer.thread = std::this_thread::get_id();
    };
}

// Members are destroyed in reverse order: the scene goes first, then the server, and the log
// capture last, so messages logged during teardown are still caught.
class WebRequestTest : public ::testing::Test {
protected:
    ~WebRequestTest() override {
        // Reachability is set for the whole application, not per scene, so it is restored here
        // even when a failed assertion ends a test early.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // Steps frames until done() holds; the real-time deadline only guards against a hang.
    bool StepUntil(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
        return Engine::Testing::StepUntil(scene, done, kStep, limit);
    }
    // A failed assertion in SetUp makes GoogleTest skip the test body, so no request goes to a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(server.Ready()); }

    Answer Fetch(const std::string& url, float timeout = kLongTimeout) {
        Answer answer;
        WebRequest::Get(url, Into(answer), timeout);
        // A function that returns a value cannot use ASSERT, so a timeout is reported as a failure
        // and the unfilled answer is returned.
        EXPECT_TRUE(StepUntil([&] { return answer.called; })) << url;
        return answer;
    }

    LogCapture log;
    LocalServer server;
    Scene scene;
};

}  // namespace

TEST_F(WebRequestTest, AnswersArriveOnTheMainThread) {
    struct Case {
        const char* path;
        bool success;
        std::string text;
    };
    const std::string tooBig = "Response body exceeds 16 MiB";
    // A redirect is followed and yields the body of /hello. For an error status the text is the
    // status line, not the page body "no such page". Both oversized bodies must give the same
    // message, whether or not the length was announced.
    const Case cases[] = {
        {"/hello", true, "hello world"},
        {"/moved", true, "hello world"},
        {"/missing", false, "HTTP/1.1 404 Not Found"},
        {"/big", false, tooBig},
        {"/big-chunked", false, tooBig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Answer answer = Fetch(server.Url(c.path));
        EXPECT_EQ(answer.success, c.success);
        EXPECT_EQ(answer.text, c.text);
        EXPECT_EQ(answer.thread, std::this_thread::get_id());
    }
    // Finished requests must leave the pending list, or it would grow with each fetch.
    EXPECT_EQ(scene.GetSystem<WebRequestSystem>().Pending(), 0u);
}

TEST_F(WebRequestTest, PostSendsItsBodyAndTypeAndFailsLikeGet) {
    Answer echoed;
    const std::string body = "{\"a\":1}\n{\"b\":\"x y\"}\n";
    WebRequest::Post(server.Url("/echo"), body, "application/x-ndjson", Into(echoed));
    ASSERT_TRUE(StepUntil([&] { return echoed.called; }));
    EXPECT_TRUE(echoed.success);
    // The server joins the received content type and body with a bar, so one comparison proves
    // that both arrived unchanged, line breaks and quotes included.
    EXPECT_EQ(echoed.text, "application/x-ndjson|" + body);

    Answer missing;
    WebRequest::Post(server.Url("/missing"), "x", "text/plain", Into(missing));
    ASSERT_TRUE(StepUntil([&] { return missing.called; }));
    EXPECT_FALSE(missing.success);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the status line open.
    EXPECT_EQ(missing.text.rfind("HTTP/1.1 404", 0), 0u) << missing.text;
}

TEST_F(WebRequestTest, InLockstepTheAnswerComesInTheNextFrame) {
    WebRequest::SetLockstep(true);
    Answer answer;
    WebRequest::Get(server.Url("/hello"), Into(answer));
    // A single step is enough in lockstep, where the other tests have to keep stepping until the
    // answer arrives.
    scene.Step(kStep);
    // Switched off before the checks, so the setting does not carry over into later tests.
    WebRequest::SetLockstep(false);
    EXPECT_TRUE(answer.called);
    EXPECT_EQ(answer.text, "hello world");
}

TEST_F(WebRequestTest, RefusedConnectionGivesTheTransportError) {
    const Answer answer = Fetch("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/hello");
    EXPECT_FALSE(answer.success);
    // The first letter is left out so that both "Connect" and "connect" match.
    EXPECT_NE(answer.text.find("onnect"), std::string::npos) << answer.text;
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
}

TEST_F(WebRequestTest, SlowServerTimesOut) {
    // The server would hold this answer for up to 10 seconds, so the 0.3 second timeout is what
    // ends the request.
    const Answer answer = Fetch(server.Url("/hang"), kShortTimeout);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.text, "TimeOut");
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
}

TEST_F(WebRequestTest, NoNetworkAnswersNotReachableWithoutSending) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Answer answer;
    // The /hang route counts its visitors, so the zero checked at the end shows that no request
    // reached the server.
    WebRequest::Get(server.Url("/hang"), Into(answer));
    EXPECT_FALSE(answer.called) << "answers come in a frame, never inside Get";
    scene.Step(kStep);
    EXPECT_TRUE(answer.called);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.text, "NotReachable");
    EXPECT_EQ(server.Entered(), 0);
}

TEST_F(WebRequestTest, OnlyHttpUrlsAreFetched) {
    for (const std::string url :
         {"file:///etc/hostname", "ftp://127.0.0.1/file", "", "not a url"}) {
        const Answer answer = Fetch(url);
        EXPECT_FALSE(answer.success) << url;
        // The wording of the error is left open here; it only has to say something.
        EXPECT_FALSE(answer.text.empty()) << url;
    }
}

TEST_F(WebRequestTest, FramesNeverWaitForARequest) {
    Answer answer;
    WebRequest::Get(server.Url("/hang"), Into(answer), kLongTimeout);
    // Waits until the server really holds the request, so the frames timed below run while it is
    // in flight.
    ASSERT_TRUE(StepUntil([&] { return server.Entered() == 1; }));
    // The server holds its answer; every frame must still come straight back.
    for (int frame = 0; frame < 30; ++frame) {
        const auto start = Clock::now();
        scene.Step(kStep);
        // The limit is generous for slow machines, yet far below the 10 seconds the server may
        // hold its answer, so a frame that waited for the network would fail.
        EXPECT_LT(Clock::now() - start, 1s);
    }
    EXPECT_FALSE(answer.called);
    EXPECT_EQ(scene.GetSystem<WebRequestSystem>().Pending(), 1u);
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return answer.called; }));
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.text, "released");
}

TEST_F(WebRequestTest, CallbackMayStartTheNextRequest) {
    Answer second;
    bool firstCalled = false;
    WebRequest::Get(server.Url("/hello"), [&](bool, std::string) {
        firstCalled = true;
        // This starts a request while the first one's answer is being delivered, so delivery has
        // to cope with its list of requests changing under it.
        WebRequest::Get(server.Url("/missing"), Into(second));
    });
    ASSERT_TRUE(StepUntil([&] { return second.called; }));
    EXPECT_TRUE(firstCalled);
    EXPECT_EQ(second.text, "HTTP/1.1 404 Not Found");
}

TEST_F(WebRequestTest, BadTimeoutIsReportedAndDefaulted) {
    // A negative timeout is logged as an error and replaced by a usable one, so the request still
    // succeeds.
    const Answer answer = Fetch(server.Url("/hello"), -1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "timeout"));
    EXPECT_TRUE(answer.success);
}

TEST_F(WebRequestTest, SceneGoneBeforeTheAnswerDropsTheCallback) {
    bool called = false;
    {
        // The new scene takes over as the current one, so the request below belongs to it and not
        // to the fixture's scene.
        Scene doomed;
        WebRequest::Get(
            server.Url("/hang"), [&](bool, std::string) { called = true; }, kLongTimeout);
        ASSERT_TRUE(StepUntil([&] {
            // StepUntil steps only the fixture's scene, so the scene that owns the request is
            // stepped by hand inside the condition.
            doomed.Step(kStep);
            return server.Entered() == 1;
        }));
    }
    // The held answer is let out only after its scene is gone, which is the case under test.
    server.Release();
    // Requests need a current scene, and the one that held that place has just been destroyed, so
    // the fixture's scene takes it back before the next fetch.
    scene.MakeCurrent();
    // A later request through the same worker completes; the dropped one never calls back.
    EXPECT_TRUE(Fetch(server.Url("/hello")).success);
    EXPECT_FALSE(called);
}

TEST_F(WebRequestTest, ShutdownAbortsRequestsInFlightPromptly) {
    Answer answer;
    WebRequest::Get(server.Url("/hang"), Into(answer), kLongTimeout);
    ASSERT_TRUE(StepUntil([&] { return server.Entered() == 1; }));
    const auto start = Clock::now();
    WebRequest::Shutdown();
    // The server is still holding its answer at this point, so a shutdown that waited for the
    // reply would run past this limit.
    EXPECT_LT(Clock::now() - start, 2s);
    // The abort is reported like other answers, through the callback during a frame.
    scene.Step(kStep);
    EXPECT_TRUE(answer.called);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.text, "Aborted");
    server.Release();
    EXPECT_TRUE(Fetch(server.Url("/hello")).success) << "the next request starts a new worker";
}

TEST(WebRequestWithoutSceneTest, AnswersAtOnceWithAnError) {
    LogCapture log;
    // This test uses no fixture because the fixture would create a scene. The check also catches a
    // scene left current by an earlier test.
    ASSERT_EQ(Scene::Current(), nullptr);
    Answer answer;
    WebRequest::Get("http://127.0.0.1:1/", Into(answer));
    // No frame is stepped here: without a scene there is nothing to deliver the answer later, so
    // the callback runs inside Get.
    EXPECT_TRUE(answer.called);
    EXPECT_FALSE(answer.success);
    EXPECT_TRUE(log.Has(LogLevel::Error, "without a scene"));
}
