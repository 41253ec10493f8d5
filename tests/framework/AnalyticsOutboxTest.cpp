// The local analytics and attribution SDKs: each event is one JSON line of an outbox file,
// posted to a local server when an endpoint is set; undelivered lines wait, bad lines go.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Services/Analytics/EventOutbox.h"
#include "framework/Services/Analytics/LocalAnalyticsSdk.h"
#include "framework/Services/Analytics/LocalAttributionSdk.h"
#include "support/LogCapture.h"
#include "support/StepUntil.h"
#include "tests/framework/AnalyticsFixture.h"

using namespace Corvane::Services;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// A collector on 127.0.0.1 answering each POST with the status the test chose.
class Collector {
public:
    // Binding happens on the test's thread, so the port is known before Url can be called; only
    // the listening runs on thread_. The constructor then waits until the server runs, for ten
    // seconds at most, so that a first post does not meet a server that is still starting.
    Collector() {
        server_.set_keep_alive_max_count(1);  // no idle connections to wait out at stop
        server_.Post(R"(/collect/(\w+))",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         // Handlers run on the server's own threads while the test reads through
                         // Bodies, hence the lock.
                         std::lock_guard lock(mutex_);
                         // A body is kept as "analytics|application/x-ndjson|lines", the first
                         // part being the word captured from the path. It is recorded whatever the
                         // status, so a post answered with 500 counts in Bodies too.
                         bodies_.push_back(req.matches[1].str() + "|" +
                                           req.get_header_value("Content-Type") + "|" + req.body);
                         res.status = status.load();
                     });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = Clock::now() + 10s;
        while (!server_.is_running() && Clock::now() < deadline)
            std::this_thread::yield();
    }
    // stop() makes listen_after_bind return, which lets the join finish. Destroying a thread that
    // is still joinable would end the whole test program.
    ~Collector() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& sdk) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/collect/" + sdk;
    }
    // Returns a copy made under the lock, so the caller can walk it while further posts arrive.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    // Atomic because the test changes it while a handler may be reading it.
    std::atomic<int> status{200};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> bodies_;
};

// Splits at line feeds and parses each piece, skipping empty ones; a last line without a line feed
// counts too. A malformed line makes parse throw, so the calling test fails.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

class AnalyticsOutboxTest : public Corvane::Testing::AnalyticsFixture {
protected:
    // The local SDKs in place of the recording ones.
    AnalyticsOutboxTest() {
        // The base constructor has already set the data folder and settings without an endpoint,
        // so nothing is posted until a test calls Endpoints(true).
        SdkSlot<AnalyticsSdk>::Install(localAnalytics);
        SdkSlot<AttributionSdk>::Install(localAttribution);
    }
    void Endpoints(bool set) {
        ServiceSettings settings;
        if (set) {
            settings.endpoints.analytics = collector.Url("analytics");
            settings.endpoints.attribution = collector.Url("attribution");
        }
        ServiceSettings::Set(settings);
    }
    // Steps frames until done() holds; the real-time limit only guards against a hang.
    bool StepUntil(const std::function<bool()>& done) {
        return Engine::Testing::StepUntil(scene, done, kFrame);
    }
    // Counts the lines on disk, as opposed to those the outbox holds in memory. A file that does
    // not exist gives 0, because the stream fails at the first read.
    size_t FileLines(EventOutbox& outbox) {
        std::ifstream in(outbox.FilePath());
        size_t n = 0;
        for (std::string line; std::getline(in, line);)
            n += !line.empty();
        return n;
    }
    bool Idle(EventOutbox& outbox) { return !outbox.IsSending(); }

    Collector collector;
    std::shared_ptr<LocalAnalyticsSdk> localAnalytics = std::make_shared<LocalAnalyticsSdk>();
    std::shared_ptr<LocalAttributionSdk> localAttribution = std::make_shared<LocalAttributionSdk>();
};

TEST_F(AnalyticsOutboxTest, LinesAreDeliveredAsJsonLinesAndRemoved) {
    Endpoints(true);
    localAnalytics->LogEvent("level_1_0_start",
                             {{"value", 1.5}, {"count", std::int64_t{2}}, {"where", "home"}});
    localAttribution->SendEvent("level_1_0_start", {{"value", "1.5"}});
    // The collector records a body before its answer is back at the outbox, so two bodies alone do
    // not prove that the lines were removed. The wait therefore covers both outboxes as well.
    ASSERT_TRUE(StepUntil([&] {
        return collector.Bodies().size() == 2 && localAnalytics->Outbox().Lines().empty() &&
               localAttribution->Outbox().Lines().empty();
    }));
    EXPECT_EQ(FileLines(localAnalytics->Outbox()), 0u);
    // 86400 s is one day and 3661 s is one hour, one minute and one second, which gives 01:01:01
    // on 2 January 1970.
    EXPECT_EQ(AnalyticsClock::IsoUtc(std::chrono::system_clock::from_time_t(86400 + 3661)),
              "1970-01-02T01:01:01Z");

    // Both SDKs must write this same id, so the loop compares the analytics line with it too.
    const std::string id = localAttribution->GetInstallationId();
    for (const std::string& body : collector.Bodies()) {
        const std::string sdk = body.substr(0, body.find('|'));
        SCOPED_TRACE(sdk);
        EXPECT_NE(body.find("|application/x-ndjson|"), std::string::npos);
        // The search starts just behind the first bar and so finds the second one; what follows it
        // is the posted text.
        const auto lines = JsonLines(body.substr(body.find('|', sdk.size() + 1) + 1));
        ASSERT_EQ(lines.size(), 1u);
        const nlohmann::json& line = lines[0];
        EXPECT_EQ(line["sdk"], sdk);
        EXPECT_EQ(line["kind"], "event");
        EXPECT_EQ(line["name"], "level_1_0_start");
        EXPECT_EQ(line["installId"], id);
        // The time comes from the fixture's clock, which stands still here, so it can be compared
        // exactly.
        EXPECT_EQ(line["time"], AnalyticsClock::IsoUtc(now));
        // Analytics keeps numbers as JSON numbers, while attribution takes and sends text: 1.5
        // against "1.5".
        if (sdk == "analytics") {
            EXPECT_EQ(line["params"],
                      nlohmann::json({{"value", 1.5}, {"count", 2}, {"where", "home"}}));
        } else {
            EXPECT_EQ(line["params"], nlohmann::json({{"value", "1.5"}}));
        }
    }
}

TEST_F(AnalyticsOutboxTest, UndeliveredLinesWaitForTheBackOffOrTheNextEvent) {
    Endpoints(true);
    EventOutbox& outbox = localAnalytics->Outbox();
    collector.status = 500;
    localAnalytics->LogEvent("first", {});
    // Waiting for Idle as well lets the outbox take in the 500 before the test looks at what it
    // kept.
    ASSERT_TRUE(StepUntil([&] { return collector.Bodies().size() == 1 && Idle(outbox); }));
    EXPECT_EQ(outbox.Lines().size(), 1u);
    EXPECT_EQ(FileLines(outbox), 1u);

    // The first retry comes 2 s of real time after the failure, not before.
    collector.status = 200;
    // These sixty frames are stepped as fast as the machine can, and a second of scene time must
    // not bring the retry forward.
    Seconds(1.0f);
    EXPECT_EQ(collector.Bodies().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return collector.Bodies().size() == 2 && Idle(outbox); }));
    EXPECT_TRUE(outbox.Lines().empty());
    EXPECT_NE(collector.Bodies()[1].find("\"first\""), std::string::npos);

    // A failure, then the next event takes the waiting line along.
    collector.status = 503;
    localAnalytics->LogEvent("second", {});
    ASSERT_TRUE(StepUntil([&] { return collector.Bodies().size() == 3 && Idle(outbox); }));
    collector.status = 200;
    // A user property is queued as a line like an event, so it too sets off a delivery without
    // waiting for the back-off.
    localAnalytics->SetUserProperty("lvl", "4");
    ASSERT_TRUE(StepUntil([&] { return collector.Bodies().size() == 4 && Idle(outbox); }));
    // The last bar ends the content type, as none of the lines logged here contains one.
    const auto lines =
        JsonLines(collector.Bodies()[3].substr(collector.Bodies()[3].rfind('|') + 1));
    // One post carries both lines, the oldest first.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "second");
    EXPECT_EQ(lines[1]["kind"], "user_property");
    EXPECT_EQ(lines[1]["params"], nlohmann::json({{"value", "4"}}));
    EXPECT_TRUE(outbox.Lines().empty());
    EXPECT_EQ(FileLines(outbox), 0u);
}

TEST_F(AnalyticsOutboxTest, WithoutAnEndpointEventsAreOnlyRecordedAndKeptAcrossRuns) {
    Endpoints(false);
    localAnalytics->LogEvent("playgame", {});
    localAttribution->SendEvent("playgame", {{"test", "test"}});
    Seconds(3.0f);
    EXPECT_TRUE(collector.Bodies().empty());
    EXPECT_FALSE(localAnalytics->Outbox().IsSending());

    // A later run finds the lines and delivers them once an endpoint is set.
    LocalAnalyticsSdk nextRun;
    // Just one line, because the attribution SDK keeps its own in a separate outbox.
    ASSERT_EQ(nextRun.Outbox().Lines().size(), 1u);
    Endpoints(true);
    // Setting an endpoint does not send by itself and nothing new is logged, so the delivery is
    // started by hand.
    nextRun.Outbox().Deliver();
    ASSERT_TRUE(StepUntil([&] { return nextRun.Outbox().Lines().empty(); }));
    EXPECT_EQ(collector.Bodies().size(), 1u);
}

TEST_F(AnalyticsOutboxTest, CorruptLinesAreDroppedAndTheOldestGoBeyondTheLimit) {
    const auto path = localAnalytics->Outbox().FilePath();
    // Nothing has been logged yet, so the outbox's folder may not exist; an existing one is no
    // error.
    std::filesystem::create_directories(path.parent_path());
    {
        // The inner block closes the stream, so the lines are on disk before an SDK reads them.
        std::ofstream out(path);
        out << R"({"sdk":"analytics","name":"a"})" << '\n'
            << "{not json" << '\n'
            << R"({"sdk":"analytics","name":"b"})" << '\n';
    }
    Engine::Testing::LogCapture log;
    LocalAnalyticsSdk reader;
    EXPECT_EQ(reader.Outbox().Lines().size(), 2u);
    EXPECT_TRUE(log.Mentions("corrupt line"));
    // The corrupt line is gone from the file too, not just from memory, so a later run does not
    // report it again.
    EXPECT_EQ(FileLines(reader.Outbox()), 2u);

    {
        std::ofstream out(path);
        // The lines are numbered from 0 to kMaxLines + 4. Dropping the five oldest, 0 to 4, leaves
        // {"n":5} at the front, and one more event pushes that out, so that 6 leads.
        for (size_t i = 0; i < EventOutbox::kMaxLines + 5; ++i)
            out << R"({"n":)" << i << "}\n";
    }
    LocalAnalyticsSdk full;
    ASSERT_EQ(full.Outbox().Lines().size(), EventOutbox::kMaxLines);
    EXPECT_EQ(full.Outbox().Lines().front(), R"({"n":5})");
    EXPECT_TRUE(log.Mentions("dropped the 5 oldest"));
    full.LogEvent("one_more", {});
    EXPECT_EQ(full.Outbox().Lines().size(), EventOutbox::kMaxLines);
    EXPECT_EQ(full.Outbox().Lines().front(), R"({"n":6})");
    // The file is compacted only once it holds half as many lines again; a reader never sees
    // the dropped ones.
    EXPECT_EQ(FileLines(full.Outbox()), EventOutbox::kMaxLines + 1);
    EXPECT_EQ(LocalAnalyticsSdk().Outbox().Lines().front(), R"({"n":6})");
    size_t most = 0;
    // The file starts one line over the limit and grows by one with each event. If the limit were
    // 100, it would go from 101 to at most 150 and be cut back to 100 by the fiftieth event at the
    // latest. The counter keeps the loop from running on if no compaction comes.
    for (size_t i = 0;
         i < EventOutbox::kMaxLines / 2 && FileLines(full.Outbox()) > EventOutbox::kMaxLines; ++i) {
        full.LogEvent("more", {});
        most = std::max(most, FileLines(full.Outbox()));
    }
    EXPECT_EQ(FileLines(full.Outbox()), EventOutbox::kMaxLines) << "compacted";
    EXPECT_LE(most, EventOutbox::kMaxLines + EventOutbox::kMaxLines / 2);
    // A fresh reader must end with the same line as memory, so compaction has not cost the newest
    // event.
    EXPECT_EQ(LocalAnalyticsSdk().Outbox().Lines().back(), full.Outbox().Lines().back());
}

}  // namespace

// A child logs numbered events while its outbox delivers them, and is killed with SIGKILL at
// random moments: every event it had logged is either at the collector or still in the file.
TEST_F(AnalyticsOutboxTest, AKillDuringDeliveryLosesNoQueuedEvent) {
    // Set before the fork, so the child inherits the endpoint along with the outbox.
    Endpoints(true);
    // The fixed seed repeats the same sequence of event counts in each run; the exact instant of
    // each kill still varies.
    std::mt19937 random(15);
    std::uniform_int_distribution<int> eventsBeforeKill(20, 200);
    // The first number of the coming trial. Numbers run on over the trials, so that an event can
    // be told from those of earlier ones.
    std::int64_t next = 1;
    int stalls = 0;
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // fork copies just the calling thread: the child has no server thread and posts to the
        // collector in the parent.
        if (pid == 0) {
            // The child's loop has no end, so the kernel is asked to kill it should the parent die
            // first.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(fds[0]);
            for (std::int64_t seq = next;; ++seq) {
                localAnalytics->LogEvent("numbered", {{"seq", seq}});
                // The number is written after LogEvent has returned, so each number the parent
                // reads stands for an event that was already queued. In the opposite order a kill
                // between the two steps would look like a lost event.
                if (write(fds[1], &seq, sizeof seq) != sizeof seq) _exit(2);
                // The frames give the outbox a chance to work on its delivery, so that a kill can
                // fall in the middle of one.
                for (int frame = 0; frame < 3; ++frame)
                    scene.Step(kFrame);
            }
        }
        // While the parent held its own write end open, read could not see the end of the pipe
        // after the child's death.
        close(fds[1]);
        std::int64_t logged = next - 1;
        for (int n = eventsBeforeKill(random); n > 0; --n) {
            std::int64_t seq = 0;
            pollfd ready{fds[0], POLLIN, 0};
            // Ten seconds without a number end the wait, which keeps a hung child from hanging the
            // test.
            if (poll(&ready, 1, 10000) <= 0) break;
            if (read(fds[0], &seq, sizeof seq) != sizeof seq) break;
            logged = seq;
        }
        // SIGKILL cannot be caught, so the child gets no chance to flush or tidy up. waitpid then
        // makes sure that it has ended before its file is read.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(fds[0]);
        // A child forked while the collector's thread held an allocator lock (the sanitizer's
        // allocator) can hang before its first event: it is killed and the trial run again.
        if (logged < next && ++stalls <= 3) {
            --trial;
            continue;
        }
        ASSERT_GE(logged, next) << "the child logged nothing";

        // A set, because an event may be found twice: a kill after the collector recorded it but
        // before the outbox removed it leaves it in both places.
        std::set<std::int64_t> kept;
        for (const std::string& body : collector.Bodies()) {
            for (const nlohmann::json& line : JsonLines(body.substr(body.rfind('|') + 1)))
                kept.insert(line["params"]["seq"].get<std::int64_t>());
        }
        std::ifstream file(localAnalytics->Outbox().FilePath());
        for (std::string text; std::getline(file, text);) {
            // The kill can cut a line short while it is being written. Parsing without exceptions
            // turns such a line into a discarded value, which is no object and is skipped.
            const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
            if (line.is_object()) kept.insert(line["params"]["seq"].get<std::int64_t>());
        }
        // Starts at 1 and not at next, so events of earlier trials must also have survived the
        // later ones. Numbers above logged may be present and are not checked.
        for (std::int64_t seq = 1; seq <= logged; ++seq)
            ASSERT_TRUE(kept.contains(seq)) << "event " << seq << " of " << logged << " is lost";
        next = logged + 1;
    }
}
