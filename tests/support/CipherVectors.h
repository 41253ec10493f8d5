// The cipher vectors both builds pass (tests/fixtures/cipher_vectors.json): every case run
// through Encryption, each mismatch described. The desktop suite and the browser build's
// vector program share this check, so both hold the same bytes to the same table.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/GameData/Encryption.h"

namespace Engine::Testing {

// Runs every case of a JSON table through Encryption and collects the results in one report, so a
// mismatch is noted and the remaining cases still run. The table must hold all five lists, as at()
// throws on a missing key. An empty list adds neither passes nor failures.
struct CipherVectorReport {
    int passed = 0;
    std::vector<std::string> failures;
};

inline CipherVectorReport CheckCipherVectors(const nlohmann::json& table) {
    using Corvane::Utils::Encryption;
    CipherVectorReport report;
    // Counts checks, not cases: one cipher case adds two, one for each direction.
    auto expect = [&report](bool ok, const std::string& what) {
        if (ok) {
            ++report.passed;
        } else {
            report.failures.push_back(what);
        }
    };
    // Dumping as JSON quotes the text and escapes control characters, so a failure stays readable
    // on one line.
    auto shown = [](const std::string& text) { return nlohmann::json(text).dump(); };
    for (const auto& c : table.at("cipher")) {
        const std::string plain = c.at("plain"), key = c.at("key"), sealed = c.at("encrypted");
        const std::string got = Encryption::Encrypt(plain, key);
        expect(got == sealed, "Encrypt(" + shown(plain) + ") gave " + shown(got));
        // Decrypts the table's own text rather than the result above, so a fault in Encrypt cannot
        // hide or cause one here.
        const std::string back = Encryption::Decrypt(sealed, key);
        expect(back == plain, "Decrypt(" + shown(sealed) + ") gave " + shown(back));
    }
    for (const auto& c : table.at("decryptFails")) {
        const std::string text = c.at("text"), key = c.at("key");
        const std::string got = Encryption::DecryptNetworkMessage(text, key);
        // A failed decryption is expected to show as an empty string; the table's reason goes into
        // the message.
        expect(got.empty(), "Decrypt(" + shown(text) + ", " + c.at("why").get<std::string>() +
                                ") gave " + shown(got));
    }
    for (const auto& c : table.at("md5")) {
        const std::string got = Encryption::GetMD5Hash(c.at("text").get<std::string>());
        expect(got == c.at("hex"), "MD5(" + c.at("text").dump() + ") gave " + got);
    }
    for (const auto& c : table.at("base64")) {
        const std::string text = c.at("text");
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        const std::string got = Encryption::ToBase64(bytes);
        expect(got == c.at("base64"), "Base64(" + shown(text) + ") gave " + shown(got));
        // Decodes the text just produced and compares bytes, which checks the round trip
        // separately from the expected text.
        expect(Encryption::FromBase64(got) == bytes, "Base64 back of " + shown(text));
    }
    for (const auto& c : table.at("checksum")) {
        const std::string plain = c.at("plain"), key = c.at("key"), sealed = c.at("sealed");
        const std::string got = Encryption::EncryptWithChecksum(plain, key);
        expect(got == sealed, "EncryptWithChecksum(" + shown(plain) + ") gave " + shown(got));
        std::optional<std::string> back;
        // The call must come first, as it fills back; an optional left empty never equals plain,
        // so a success without text fails too.
        expect(Encryption::DecryptWithChecksum(sealed, key, back) && back == plain,
               "DecryptWithChecksum(" + shown(sealed) + ")");
    }
    return report;
}

}  // namespace Engine::Testing
