// The text cipher against OpenSSL's command line (the shared vector table), its failure reports,
// MD5 and checksums.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "framework/GameData/Encryption.h"
#include "framework/GameData/FileUtilities.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "support/CipherVectors.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using Corvane::Utils::Encryption;
using Corvane::Utils::FileUtilities;
using Engine::LogLevel;
using Engine::Testing::LogCapture;

namespace {

// The shared table of vectors, which the browser build passes too.
nlohmann::json CipherVectors() {
    std::ifstream in(Engine::Testing::FixturesDir() / "cipher_vectors.json");
    return nlohmann::json::parse(in);
}

// Records every report of a Decrypt callback.
struct Reports {
    // Kept in order, since one Decrypt call can report more than once.
    std::vector<bool> seen;
    Encryption::ResultCallback Callback() {
        // The callback holds a pointer to this object, so the object must stay in place for as
        // long as the callback may be called.
        return [this](bool ok) { seen.push_back(ok); };
    }
};

}  // namespace

TEST(EncryptionTest, AgreesWithOpenSslAndDecryptsBack) {
    LogCapture log;
    const nlohmann::json vectors = CipherVectors();  // the loop reads into it: keep it alive
    for (const auto& c : vectors.at("cipher")) {
        const std::string plain = c.at("plain"), key = c.at("key"), sealed = c.at("encrypted");
        EXPECT_EQ(Encryption::EncryptNetworkMessage(plain, key), sealed) << plain;
        Reports reports;
        EXPECT_EQ(Encryption::Decrypt(sealed, key, reports.Callback()), plain);
        // A success gives exactly one report, true, unlike the failures that report true and then
        // false.
        EXPECT_EQ(reports.seen, std::vector<bool>{true}) << plain;
        EXPECT_EQ(Encryption::DecryptNetworkMessage(sealed, key), plain);
    }
    // Covers the whole loop: sealing and opening good messages logs nothing at all.
    EXPECT_TRUE(log.Empty());
}

TEST(EncryptionTest, PassesTheVectorTableBothBuildsShare) {
    LogCapture log;  // the failure cases log their errors
    const Engine::Testing::CipherVectorReport report =
        Engine::Testing::CheckCipherVectors(CipherVectors());
    // Comparing with an empty list, instead of checking its size, prints the failing vectors when
    // there are any.
    EXPECT_EQ(report.failures, std::vector<std::string>{});
    // An empty table would have no failures either, so at least one vector must have passed.
    EXPECT_GT(report.passed, 0);
}

TEST(EncryptionTest, PasswordIsCutOrZeroPaddedToSixteenBytes) {
    Encryption::RijndaelCipher shipped = Encryption::GetRijndaelManaged("73kqPd");
    // Six characters are given and the remaining ten bytes of the array are zero. The same sixteen
    // bytes are expected as key and as initial vector.
    const std::array<std::uint8_t, 16> padded{'7', '3', 'k', 'q', 'P', 'd'};
    EXPECT_EQ(shipped.key, padded);
    EXPECT_EQ(shipped.iv, padded);

    // Twenty characters: the last four, WXYZ, are cut off, so the result equals that of the first
    // sixteen.
    Encryption::RijndaelCipher longer = Encryption::GetRijndaelManaged("0123456789abcdefWXYZ");
    Encryption::RijndaelCipher first16 = Encryption::GetRijndaelManaged("0123456789abcdef");
    EXPECT_EQ(longer.key, first16.key);
    EXPECT_EQ(longer.iv, first16.iv);
    // Multi-byte characters count by their UTF-8 bytes: "é" is two of the sixteen.
    EXPECT_EQ(Encryption::GetRijndaelManaged("éééééééé!").key,
              Encryption::GetRijndaelManaged("éééééééé").key);
}

TEST(EncryptionTest, FailedDecryptionWarnsReportsAndAnswersEmpty) {
    struct Case {
        const char* text;
        const char* key;
        std::vector<bool> reports;
    };
    // The first report says whether the text was Base64, the second that decrypting failed.
    // "aGVsbG8=" decodes to five bytes, which is no multiple of the sixteen-byte block, so it
    // gives true and then false. Empty text is valid Base64 for no bytes and takes the same path.
    // A caller must therefore go by the last report, not the first.
    const Case cases[] = {
        {"not base64!", "73kqPd", {false}},     // refused before decrypting
        {"aGVsbG8=", "73kqPd", {true, false}},  // Base64, but not whole cipher blocks
        {"AvJh7zVfLx13Fxb1tX6joA==", "wrong", {true, false}},  // bad padding
        {"", "73kqPd", {true, false}},                         // no block at all
    };
    for (const Case& c : cases) {
        LogCapture log;
        Reports reports;
        EXPECT_EQ(Encryption::Decrypt(c.text, c.key, reports.Callback()), "") << c.text;
        EXPECT_EQ(reports.seen, c.reports) << c.text;
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Decode Exception: ")) << c.text;
        EXPECT_EQ(log.ErrorCount(), 0u) << c.text;

        // Without clearing, the warning left by Decrypt would fail the last check, which expects
        // none.
        log.Clear();
        EXPECT_EQ(Encryption::DecryptNetworkMessage(c.text, c.key), "") << c.text;
        EXPECT_TRUE(log.Mentions("Decode Exception:")) << c.text;
        // DecryptNetworkMessage fails with a similar message and an empty answer, but logs it at a
        // level other than Warning.
        EXPECT_FALSE(log.Has(LogLevel::Warning)) << c.text;
    }
}

TEST(EncryptionTest, Base64IsStrictButSkipsWhiteSpace) {
    const std::string hello = "hello";
    const std::vector<std::uint8_t> helloBytes(hello.begin(), hello.end());
    EXPECT_EQ(Encryption::ToBase64(helloBytes), "aGVsbG8=");
    EXPECT_EQ(Encryption::ToBase64({}), "");
    EXPECT_EQ(Encryption::FromBase64("aGVs\r\nbG8="), helloBytes);
    EXPECT_EQ(Encryption::FromBase64("aGVsbA=="),
              std::vector<std::uint8_t>(helloBytes.begin(), helloBytes.end() - 1));
    // Empty input gives an empty vector, which is a success; nullopt is kept for malformed text.
    EXPECT_EQ(Encryption::FromBase64(""), std::vector<std::uint8_t>{});
    // Among the refused forms are missing padding, padding inside a group, groups with too few
    // characters, a character outside the alphabet, and data after the padding.
    for (const char* bad :
         {"aGVsbG8", "aGV=bG8=", "aGVsbG=8", "a===", "aGVs!G8=", "====", "aGVsbG8=aGVs"}) {
        EXPECT_EQ(Encryption::FromBase64(bad), std::nullopt) << bad;
    }
}

TEST(EncryptionTest, Md5IsUpperCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(Encryption::GetMD5Hash("hello"), "5D41402ABC4B2A76B9719D911017C592");
    EXPECT_EQ(Encryption::GetMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    // The overload for bytes must agree with the one for text.
    const std::vector<std::uint8_t> bytes{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(Encryption::GetMD5Hash(bytes), "5D41402ABC4B2A76B9719D911017C592");
}

TEST(EncryptionTest, ChecksumAcceptsOnlyAnUntouchedPayload) {
    const std::string key = "73kqPd";
    std::optional<std::string> result;
    std::string sealed = Encryption::EncryptWithChecksum("coins=300,gems=2", key);
    // The sealed text holds the upper-case MD5 of the payload, a comma, and then the payload.
    EXPECT_EQ(Encryption::Decrypt(sealed, key),
              Encryption::GetMD5Hash("coins=300,gems=2") + ",coins=300,gems=2");
    ASSERT_TRUE(Encryption::DecryptWithChecksum(sealed, key, result));
    EXPECT_EQ(result, "coins=300,gems=2");  // commas after the first belong to the payload

    LogCapture log;  // the undecryptable case warns
    const std::string hello = Encryption::GetMD5Hash("hello");
    std::string lowerCase = hello;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lowerCase)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // In turn: a payload changed by one letter, a hash in lower case (the comparison minds case),
    // no comma, an empty hash, and no text at all.
    for (const std::string& plain : {hello + ",hellO", lowerCase + ",hello", std::string("hello"),
                                     std::string(",hello"), std::string()}) {
        // Filled beforehand, so that the check shows a failure clears the result instead of
        // leaving the old text.
        result = "stale";
        EXPECT_FALSE(Encryption::DecryptWithChecksum(Encryption::Encrypt(plain, key), key, result))
            << plain;
        EXPECT_EQ(result, std::nullopt) << plain;
    }
    result = "stale";
    EXPECT_FALSE(Encryption::DecryptWithChecksum("not base64!", key, result));
    EXPECT_EQ(result, std::nullopt);
}

class GameCipherTest : public ::testing::Test {
protected:
    // These are static settings that outlive a test, so each test puts them back for whichever
    // runs next.
    void TearDown() override {
        FileUtilities::IS_ENCYPT_GAME = true;
        FileUtilities::ENCYPT_GAME_KEY.clear();
        Corvane::Services::ServiceSettings::Reload();
    }
};

TEST_F(GameCipherTest, EncodesWithTheConfiguredPasswordAndPassesPlainTextThrough) {
    // While this key is empty the password from the settings is used; once a key is set, further
    // down, it takes precedence and the same text seals differently.
    EXPECT_TRUE(FileUtilities::ENCYPT_GAME_KEY.empty());
    EXPECT_EQ(Corvane::Services::ServiceSettings::Get().storage.cipherPassword, "73kqPd");
    EXPECT_EQ(FileUtilities::EncodeData("hello"), "AvJh7zVfLx13Fxb1tX6joA==");
    EXPECT_EQ(FileUtilities::DecodeData("AvJh7zVfLx13Fxb1tX6joA=="), "hello");
    {
        LogCapture log;
        // DecodeData hands back its input when it cannot decrypt it, so text that was stored plain
        // can still be read. The same goes for damaged text, so a caller cannot tell the two apart
        // by the result.
        EXPECT_EQ(FileUtilities::DecodeData("{\"level\":3}"), "{\"level\":3}");  // never encrypted
        EXPECT_EQ(FileUtilities::DecodeData("aGVsbG8="), "aGVsbG8=");            // damaged
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Decode Exception: "));
    }

    FileUtilities::ENCYPT_GAME_KEY = "0123456789abcdef";
    EXPECT_EQ(FileUtilities::EncodeData("hello"), "MOfLtxzZ0YgS4+5cPylFYw==");

    // With the switch off both directions pass text through, and even properly sealed text is
    // returned undecoded.
    FileUtilities::IS_ENCYPT_GAME = false;
    EXPECT_EQ(FileUtilities::EncodeData("hello"), "hello");
    EXPECT_EQ(FileUtilities::DecodeData("MOfLtxzZ0YgS4+5cPylFYw=="), "MOfLtxzZ0YgS4+5cPylFYw==");
}

TEST_F(GameCipherTest, WithoutAnyPasswordTheTextStillRoundTripsAndTheFaultIsLogged) {
    LogCapture log;
    Corvane::Services::ServiceSettings unset;
    // Default settings carry no password, and the game key is empty as well, so neither source
    // offers one.
    Corvane::Services::ServiceSettings::Set(unset);
    const std::string sealed = FileUtilities::EncodeData("hello");
    // The text is still transformed rather than stored plain, and the same settings read it back;
    // the missing password shows up in the log.
    EXPECT_NE(sealed, "hello");
    EXPECT_EQ(FileUtilities::DecodeData(sealed), "hello");
    EXPECT_TRUE(log.Mentions("no cipher password is configured"));
}
