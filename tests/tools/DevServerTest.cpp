// The local development backend: every route's answer, its data folder with the built-in
// fallbacks, names that try to leave the folder, event collection and refused input.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tools/devserver/DevServer.h"

using DevBackend::DevServer;
using Engine::Testing::TempDir;
using Json = nlohmann::ordered_json;

namespace {

// 2026-12-23T15:00:00.250000Z: a fixed world clock keeps the answers exact.
std::chrono::system_clock::time_point FixedNow() {
    using namespace std::chrono;
    // The date counts as UTC midnight. The extra 250 ms tells apart the answers that keep the
    // fraction (world time, .250000) and those that cut it to whole seconds (fetchTime,
    // 15:00:00Z).
    return sys_days{year{2026} / December / 23} + hours(15) + milliseconds(250);
}

// Each test talks over real HTTP to a server of its own, which starts with an empty data folder
// and an empty assets folder. A test then writes the files it needs.
class DevServerTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the server
    // without checking that it started.
    void SetUp() override { ASSERT_TRUE(Start()) << server->Error(); }

    // Can be called again inside a test: the new server replaces the one from SetUp, and its event
    // store starts empty.
    bool Start(size_t capacity = DevBackend::EventStore::kDefaultCapacity) {
        DevServer::Options options;
        options.assetsFolder = assets.path();
        options.clock = FixedNow;
        options.eventCapacity = capacity;
        server = std::make_unique<DevServer>(std::move(options));
        // Port 0 lets the system pick a free port, so the helpers ask the server for its port
        // rather than assume one.
        return server->Start(0, data.path());
    }

    // Makes a client per call and reads the port then, so it still reaches the right server after
    // Start has replaced it. The result is false when no response came, so check it before
    // dereferencing where that can happen.
    httplib::Result Get(const std::string& target) {
        httplib::Client client(std::string(DevServer::kHost), server->Port());
        return client.Get(target.c_str());
    }
    httplib::Result Post(const std::string& target, const std::string& body) {
        httplib::Client client(std::string(DevServer::kHost), server->Port());
        return client.Post(target.c_str(), body, "application/x-ndjson");
    }
    // Takes the query with its leading "?". A failed request and an empty store both give an empty
    // list, so a test that expects no lines needs a second check.
    std::vector<Json> EventLines(const std::string& query = "") {
        auto res = Get("/events" + query);
        std::vector<Json> lines;
        if (!res || res->status != 200) return lines;
        size_t start = 0;
        // A line counts once its '\n' is found: "{..}\n{..}\n" gives two, while text after the
        // last '\n' would be left out without an error.
        for (size_t end; (end = res->body.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(Json::parse(res->body.substr(start, end - start)));
        return lines;
    }
    // A line without a name gives "", so positions in the result still match those in the input.
    static std::vector<std::string> Names(const std::vector<Json>& lines) {
        std::vector<std::string> names;
        for (const Json& line : lines)
            names.push_back(line.value("name", ""));
        return names;
    }

    // The folders are declared before the server because members are destroyed in reverse order:
    // the server goes first, while the folders it reads still exist.
    TempDir data;
    TempDir assets;
    std::unique_ptr<DevServer> server;
};

// The id goes in twice, since the server answers 400 when the query does not repeat the one in the
// path. Nothing is escaped here, so callers pass names that fit a URL as they are.
std::string Sheet(const std::string& id, const std::string& gid) {
    return "/spreadsheets/d/" + id + "/export?format=csv&id=" + id + "&gid=" + gid;
}

}  // namespace

TEST_F(DevServerTest, BuiltInAnswersWhenTheDataFolderHasNone) {
    auto config = Get("/remote-config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    const Json answer = Json::parse(config->body);
    EXPECT_EQ(answer["status"], "success");
    EXPECT_EQ(answer["fetchTime"], "2026-12-23T15:00:00Z");
    EXPECT_EQ(answer["parameters"]["AdsInterval"], "45");  // a text, as remote values travel

    const Json geo = Json::parse(Get("/json")->body);
    EXPECT_EQ(geo["status"], "success");
    EXPECT_EQ(geo["countryCode"], "VN");
    EXPECT_EQ(geo["timezone"], "Asia/Ho_Chi_Minh");
    // A further path part after /json is accepted and does not change the answer.
    EXPECT_EQ(Get("/json/any-function")->body, Get("/json")->body);

    // These files are written after the server has started, so the requests below also show that
    // assets are looked up when asked for, not at the start.
    assets.Write("configs/LevelOrder.csv", "Level,MapId\n1,Level1_0\n");
    assets.Write("configs/TutorialData.csv", "Level,SubLevel,TutorialType\n1,0,TapCar\n");
    assets.Write("Maps/Level1_0Generate.json", "{\"packaged\":true}");
    EXPECT_EQ(Get(Sheet("example", "0"))->body, "Level,MapId\n1,Level1_0\n");
    EXPECT_EQ(Get(Sheet("example", "1"))->body, "Level,SubLevel,TutorialType\n1,0,TapCar\n");
    // A well-formed name with no file behind it gets 404, both for an unknown gid of a known id
    // and for an unknown id. A malformed name gets 400 instead.
    EXPECT_EQ(Get(Sheet("example", "7"))->status, 404);
    EXPECT_EQ(Get(Sheet("other", "0"))->status, 404);
    EXPECT_EQ(Get("/maps/Level1_0Generate.json")->body, "{\"packaged\":true}");
    EXPECT_EQ(Get("/maps/Nowhere.json")->status, 404);
}

TEST_F(DevServerTest, TheDataFolderOverridesTheBuiltInAnswersAtEachRequest) {
    // An object without a "status" is taken as the bare parameters, and the server wraps them in a
    // success answer.
    data.Write("remote-config.json",
               R"({"AdsInterval":60,"MAXAdsNetwork":{"Key":"k"},"AppId":"demo"})");
    const Json answer = Json::parse(Get("/remote-config")->body);
    // Each value travels as text: 60 becomes "60", the nested object becomes its own JSON in a
    // string, and "demo" gets no second pair of quotes. Comparing the dump needs ordered_json,
    // because plain nlohmann::json would sort AppId before MAXAdsNetwork.
    EXPECT_EQ(answer["parameters"].dump(),
              R"({"AdsInterval":"60","MAXAdsNetwork":"{\"Key\":\"k\"}","AppId":"demo"})");

    // A whole answer: other statuses can be played out.
    data.Write(
        "remote-config.json",
        R"({"status":"throttled","throttleEndTime":"2026-12-23T16:00:00Z","parameters":{}})");
    const Json throttled = Json::parse(Get("/remote-config")->body);
    EXPECT_EQ(throttled["status"], "throttled");
    EXPECT_EQ(throttled["throttleEndTime"], "2026-12-23T16:00:00Z");
    // The file does hold an empty "parameters", but a throttled answer leaves it out.
    EXPECT_FALSE(throttled.contains("parameters"));

    data.Write("sheets/book/11.csv", "Level,MapId\n5,Own\n");
    data.Write("maps/OwnGenerate.json", "{\"own\":1}");
    // The same map name stands in both folders with different content, so the answer shows which
    // folder wins.
    assets.Write("Maps/OwnGenerate.json", "{\"packaged\":1}");
    data.Write("geo-ip.json", R"({"status":"fail"})");
    EXPECT_EQ(Get(Sheet("book", "11"))->body, "Level,MapId\n5,Own\n");
    EXPECT_EQ(Get("/maps/OwnGenerate.json")->body, "{\"own\":1}");
    EXPECT_EQ(Json::parse(Get("/json")->body)["status"], "fail");

    // An answer set from code goes ahead of geo-ip.json. Setting nullopt takes it away, and the
    // file's "fail" shows again.
    server->SetGeoIpAnswer(Json{{"status", "success"}, {"countryCode", "JP"}});
    EXPECT_EQ(Json::parse(Get("/json")->body)["countryCode"], "JP");
    server->SetGeoIpAnswer(std::nullopt);
    EXPECT_EQ(Json::parse(Get("/json")->body)["status"], "fail");
}

TEST_F(DevServerTest, WorldTimeShowsTheClockInTheZone) {
    struct Case {
        const char* zone;
        int status;
        const char* datetime;
    };
    // One instant seen from several offsets: 15:00 UTC is 22:00 at +07:00, 20:30 at the half-hour
    // offset +05:30 and 05:00 at -10:00. An unknown zone is 404, an empty one 400.
    for (const Case& c : {
             Case{"Asia/Ho_Chi_Minh", 200, "2026-12-23T22:00:00.250000+07:00"},
             Case{"Asia/Kolkata", 200, "2026-12-23T20:30:00.250000+05:30"},
             Case{"Pacific/Honolulu", 200, "2026-12-23T05:00:00.250000-10:00"},
             Case{"UTC", 200, "2026-12-23T15:00:00.250000+00:00"},
             Case{"Mars/Olympus_Mons", 404, ""},
             Case{"", 400, ""},
         }) {
        // Zone names hold a slash themselves, so the route has to take the whole rest of the path
        // as the name.
        auto res = Get(std::string("/api/timezone/") + c.zone);
        ASSERT_TRUE(res) << c.zone;
        EXPECT_EQ(res->status, c.status) << c.zone;
        if (c.status != 200) continue;
        const Json answer = Json::parse(res->body);
        EXPECT_EQ(answer["utc_datetime"], "2026-12-23T15:00:00.250000+00:00") << c.zone;
        EXPECT_EQ(answer["datetime"], c.datetime) << c.zone;
    }
}

TEST_F(DevServerTest, NamesThatLeaveTheFolderAreRefusedBeforeAnyFileIsRead) {
    // The planted files share one marker text, so serving either through a wrong name would show
    // in the body. maps/inner/x.json really exists, so its 400 comes from the form of the name and
    // not from a missing file.
    data.Write("secret.json", "SECRET");
    data.Write("maps/inner/x.json", "SECRET");
    assets.Write("configs/settings.json", "SECRET");
    // The names are judged after decoding: "..%2Fsecret.json" shows no slash until %2F is decoded.
    // The list also covers a subfolder, a leading dot, an empty name and an absolute path.
    for (const char* target :
         {"/maps/../secret.json", "/maps/..%2Fsecret.json", "/maps/%2e%2e%2fsecret.json",
          "/maps/inner/x.json", "/maps/.hidden", "/maps/..", "/maps/", "/maps/%2Fetc%2Fpasswd"}) {
        auto res = Get(target);
        ASSERT_TRUE(res) << target;
        // 400 rather than 404 matters: 404 would mean that the name was accepted and a file was
        // looked for.
        EXPECT_EQ(res->status, 400) << target;
        EXPECT_EQ(res->body.find("SECRET"), std::string::npos) << target;
    }
    EXPECT_EQ(Get(Sheet("..", "secret"))->status, 400);
    EXPECT_EQ(Get("/spreadsheets/d/../export?format=csv&id=..&gid=configs%2Fsettings")->status,
              400);
}

TEST_F(DevServerTest, MalformedRequestsGetA400WithTheReason) {
    struct Case {
        const char* target;
        const char* reason;
    };
    // Each target breaks one rule: a format other than csv, an id that differs between path and
    // query, a missing gid, and a filter name the server does not know.
    for (const Case& c : {
             Case{"/spreadsheets/d/book/export?format=xlsx&id=book&gid=0", "format=csv"},
             Case{"/spreadsheets/d/book/export?format=csv&id=other&gid=0", "repeat"},
             Case{"/spreadsheets/d/book/export?format=csv&id=book", "gid"},
             Case{"/events?sdk=analytics&colour=red", "unknown filter 'colour'"},
         }) {
        auto res = Get(c.target);
        ASSERT_TRUE(res) << c.target;
        EXPECT_EQ(res->status, 400) << c.target;
        EXPECT_NE(res->body.find(c.reason), std::string::npos) << c.target << ": " << res->body;
    }
    // A developer's unreadable file is reported, not served as if it were right.
    data.Write("remote-config.json", "AdsInterval=45");
    auto config = Get("/remote-config");
    EXPECT_EQ(config->status, 500);
    // The answer names the file, so the developer knows which one to mend. Falling back to the
    // built-in answer would hide the mistake.
    EXPECT_NE(config->body.find("remote-config.json"), std::string::npos);
}

TEST_F(DevServerTest, CollectsLinesOldestFirstAndFiltersAndClearsThem) {
    // The second line ends in "\r\n" and an empty line follows. Neither the '\r' nor the empty
    // line may count, hence 2 accepted.
    auto first = Post("/collect/analytics",
                      "{\"sdk\":\"analytics\",\"kind\":\"event\",\"name\":\"level_1_0_start\","
                      "\"params\":{\"level\":1}}\n"
                      "{\"kind\":\"user_property\",\"name\":\"level_max\"}\r\n\n");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(Json::parse(first->body)["accepted"], 2);
    // Integer division accepts the whole 2xx range: 200 / 100 and 204 / 100 are 2, 404 / 100 is 4.
    EXPECT_EQ(Post("/collect/attribution",
                   "{\"sdk\":\"attribution\",\"kind\":\"event\",\"name\":\"af_level\"}")
                      ->status /
                  100,
              2);

    EXPECT_EQ(Names(EventLines()),
              (std::vector<std::string>{"level_1_0_start", "level_max", "af_level"}));
    EXPECT_EQ(EventLines()[0]["params"]["level"], 1);  // JSON types kept
    EXPECT_EQ(EventLines()[1]["sdk"], "analytics");    // filled in from the address
    EXPECT_EQ(Names(EventLines("?sdk=attribution")), (std::vector<std::string>{"af_level"}));
    // Filters combine: kind=event alone would also match af_level, and sdk=analytics alone would
    // also match level_max.
    EXPECT_EQ(Names(EventLines("?sdk=analytics&kind=event")),
              (std::vector<std::string>{"level_1_0_start"}));
    EXPECT_EQ(Names(EventLines("?name=level_max")), (std::vector<std::string>{"level_max"}));
    // Reads the same store without HTTP. An empty filter field matches everything, so this asks by
    // sdk alone.
    EXPECT_EQ(server->Events(DevBackend::EventFilter{"attribution", {}, {}}).size(), 1u);

    httplib::Client client(std::string(DevServer::kHost), server->Port());
    auto cleared = client.Delete("/events");
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->status, 200);
    EXPECT_TRUE(EventLines().empty());
    // Asked in-process as well, because EventLines also gives an empty list when its request
    // fails.
    EXPECT_TRUE(server->Events().empty());
}

TEST_F(DevServerTest, ARefusedBodyStoresNoneOfItsLines) {
    struct Case {
        const char* target;
        const char* body;
        const char* reason;
    };
    // The first two bodies open with a good line, which would stay behind if lines were stored as
    // they are read. A line may name its sdk, but it has to be a string equal to the one in the
    // address. A body of blank lines is refused, not accepted as zero events.
    for (const Case& c : {
             Case{"/collect/analytics", "{\"name\":\"ok\"}\n{\"name\":", "line 2: not JSON"},
             Case{"/collect/analytics", "{\"name\":\"ok\"}\n[1,2]", "line 2: not a JSON object"},
             Case{"/collect/analytics", "{\"sdk\":\"attribution\",\"name\":\"x\"}", "\"sdk\""},
             Case{"/collect/attribution", "{\"sdk\":7}", "\"sdk\""},
             Case{"/collect/analytics", "", "no event line"},
             Case{"/collect/analytics", "\n  \n", "no event line"},
         }) {
        auto res = Post(c.target, c.body);
        ASSERT_TRUE(res) << c.body;
        EXPECT_EQ(res->status, 400) << c.body;
        EXPECT_NE(res->body.find(c.reason), std::string::npos) << c.body << ": " << res->body;
    }
    // Checked once after the loop: a single line kept from any of the six bodies would fail it.
    EXPECT_TRUE(server->Events().empty());
    EXPECT_EQ(Post("/collect/other", "{}")->status, 404);
}

TEST_F(DevServerTest, TheMemoryKeepsOnlyTheNewestLines) {
    // Replaces the server from SetUp with one that holds three lines.
    ASSERT_TRUE(Start(3)) << server->Error();
    for (const char* name : {"a", "b"})
        Post("/collect/analytics", std::string("{\"name\":\"") + name + "\"}");
    // The store holds a and b. Three more make five, two over the capacity, so the two oldest go
    // and c, d, e stay. The limit thus holds inside one body too.
    Post("/collect/analytics", "{\"name\":\"c\"}\n{\"name\":\"d\"}\n{\"name\":\"e\"}");
    EXPECT_EQ(Names(server->Events()), (std::vector<std::string>{"c", "d", "e"}));
}

TEST(DevServerStart, ListensOnTheLoopbackAddressOnly) {
    DevServer server;
    // Even "localhost" is refused: the host has to be the literal address, not a name that
    // resolves to it.
    for (const char* host : {"0.0.0.0", "localhost", "::", "192.168.1.2"}) {
        EXPECT_FALSE(server.Start(0, {}, host)) << host;
        EXPECT_NE(server.Error().find("127.0.0.1 only"), std::string::npos) << host;
        EXPECT_FALSE(server.IsRunning());
    }
    // The same object starts after four refusals, so a failed start must leave nothing behind that
    // blocks the next one.
    ASSERT_TRUE(server.Start(0, {})) << server.Error();
    EXPECT_GT(server.Port(), 0);
    EXPECT_EQ(server.Url(), "http://127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_FALSE(server.Start(0, {}));  // already running

    DevServer second;
    // This also shows that the refused second start above left the first server listening on its
    // port.
    EXPECT_FALSE(second.Start(server.Port(), {}));  // the port is taken
    EXPECT_NE(second.Error().find("cannot listen"), std::string::npos);
    EXPECT_FALSE(second.Start(0, "/no/such/folder"));

    // Keep the port before stopping; it is needed below to show that nobody answers there any
    // more.
    const int port = server.Port();
    server.Stop();
    // A second Stop has to be harmless.
    server.Stop();
    EXPECT_FALSE(server.IsRunning());
    httplib::Client client(std::string(DevServer::kHost), port);
    EXPECT_FALSE(client.Get("/json"));
    ASSERT_TRUE(server.Start(0, {}));  // and again after a stop
}

TEST(DevServerStart, TheExampleSpreadsheetIsThePackagedCatalogue) {
    const char* source = std::getenv("UNJAM_SOURCE_DIR");
    // Whoever runs the test must set this variable. The check is fatal because a filesystem path
    // must not be built from a null pointer.
    ASSERT_NE(source, nullptr);
    // No assets folder is given here, so the server's default options have to lead to the packaged
    // files.
    DevServer server;
    ASSERT_TRUE(server.Start(0, {})) << server.Error();
    httplib::Client client(std::string(DevServer::kHost), server.Port());
    auto levels = client.Get(Sheet("example", "0").c_str());
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->body,
              TempDir::Read(std::filesystem::path(source) / "assets/configs/LevelOrder.csv"));
    auto tutorials = client.Get(Sheet("example", "1").c_str());
    EXPECT_EQ(tutorials->body,
              TempDir::Read(std::filesystem::path(source) / "assets/configs/TutorialData.csv"));
}
