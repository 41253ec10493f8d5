// JSON from outside nested without end or far too long: every reader refuses it with a logged
// reason instead of overflowing the stack.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/App/Application.h"
#include "engine/Core/JsonLimits.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GameData/StorageDataBase.h"
#include "framework/GameData/UserDataBase.h"
#include "framework/Services/RemoteConfig/FirebaseConfigReader.h"
#include "framework/Services/RemoteConfig/HttpRemoteConfigSdk.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/devserver/EventStore.h"

using namespace Corvane::Services;
using Engine::JsonLimits;
using Engine::Testing::LogCapture;

namespace {

// Brackets are balanced, so depth is the one thing to object to: Nested(3) gives [[[]]].
std::string Nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

// {"a":{"a":...}} depth levels deep.
std::string NestedObject(std::size_t depth) {
    // Built in a loop, so even 100'000 levels need no recursion here. A depth of 2 gives
    // {"a":{"a":1}}.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += "{\"a\":";
    text += "1";
    text += std::string(depth, '}');
    return text;
}

struct Record : Corvane::GameData::UserDataBase {
    int Level = 1;
    CORVANE_STORAGE_FIELDS(Level)
};

TEST(JsonLimitsTest, DepthCountsBracketsOutsideTextsOnly) {
    std::string reason;
    const JsonLimits limits{.maxDepth = 3, .maxBytes = 100};
    // The escaped quote must not end the text. If it did, the four brackets after it would count
    // on top of the three open ones and reach depth 7.
    EXPECT_TRUE(limits.Allows(R"([[["[[[[[[\"[[[["]]])", reason));
    // Five brackets open in total but at most three at once: closing one gives its level back, and
    // braces count like square brackets.
    EXPECT_TRUE(limits.Allows(R"({"a":[{}],"b":[[1]]})", reason));
    EXPECT_FALSE(limits.Allows("[[[[]]]]", reason));
    EXPECT_EQ(reason, "nested deeper than 3 levels");
    // Spaces hold no brackets, so this can fail on length alone, one byte over the limit.
    EXPECT_FALSE(limits.Allows(std::string(101, ' '), reason));
    EXPECT_EQ(reason, "longer than 100 bytes");
}

TEST(HostileJsonTest, EveryOutsideReaderRefusesDeepText) {
    // The data directory and PlayerPrefs are static state, so both are set up here and reset at
    // the end to keep records from reaching other tests.
    const Engine::Testing::TempDir data;
    Engine::Application::SetDataDir(data.path());
    Engine::PlayerPrefs::Reset();
    struct Case {
        const char* name;
        std::function<void()> read;
        const char* logged;  // fragment of the error line, or empty when the result says it
    };
    const Case cases[] = {
        {"remote configuration answer",
         [] {
             RemoteConfigSdk::FetchInfo info;
             HttpRemoteConfigSdk::Parameters fetched;
             std::string error;
             // The envelope is well formed and reports success; one deep value inside it must
             // still fail the whole answer, not just drop that parameter.
             const std::string body =
                 R"({"status":"success","parameters":{"AdsInterval":)" + Nested(50'000) + "}}";
             EXPECT_EQ(HttpRemoteConfigSdk::ReadAnswer(body, info, fetched, error),
                       RemoteConfigSdk::FetchOutcome::Failed);
             EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
         },
         ""},
        {"stored remote configuration",
         [] {
             FirebaseConfig config;
             std::string error;
             EXPECT_FALSE(FirebaseConfigReader::Read(NestedObject(100'000), config, error));
             EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
         },
         ""},
        {"settings.json",
         [] {
             // The shipped text comes first and the user's second. Refusing the second must leave
             // the values of the first in force.
             const ServiceSettings read = ServiceSettings::Read(
                 R"({"developer":{"accessCode":"1"}})", NestedObject(100'000));
             EXPECT_EQ(read.developer.accessCode, "1") << "the shipped settings still apply";
         },
         "the user's settings.json is nested deeper"},
        {"player record",
         [] {
             Engine::PlayerPrefs::SetString("RECORD", NestedObject(100'000));
             // The load yields nothing, yet a RECORD_BACKUP key must exist afterwards.
             EXPECT_FALSE(Corvane::Utils::StorageDataBase::LoadData<Record>("RECORD"));
             EXPECT_TRUE(Engine::PlayerPrefs::HasKey("RECORD_BACKUP"));
         },
         "nested deeper"},
        {"devserver event line",
         [] {
             DevBackend::EventStore store;
             const auto error =
                 store.Add(R"({"name":"x","params":)" + Nested(10'000) + "}", "analytics");
             // Add returns a reason when it refuses a line. The assertion leaves this lambda if
             // there is none, before the reason is dereferenced.
             ASSERT_TRUE(error);
             EXPECT_NE(error->find("nested deeper"), std::string::npos) << *error;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case, so a line logged by an earlier reader cannot satisfy a later
        // one.
        LogCapture log;
        c.read();
        if (*c.logged) EXPECT_TRUE(log.Mentions(c.logged));
    }
    Engine::PlayerPrefs::Reset();
    Engine::Application::SetDataDir({});
}

}  // namespace
