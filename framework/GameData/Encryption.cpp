// The text cipher, checksums and Base64 decoding, over the platform's cipher primitives.
#include "framework/GameData/Encryption.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/platform/Crypto.h"

namespace Corvane::Utils {

namespace {

// Turns text into encrypted Base64 and back, and can carry a checksum inside the encrypted text.
// Encrypting derives a cipher from the key, runs Transform and encodes the bytes; DecryptText
// walks the same path backwards. Its two wrappers, Decrypt and DecryptNetworkMessage, turn a
// failure into a log line and an empty string. Nothing is kept between calls, so both ends only
// need the same key text.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The length is passed along, so zero bytes inside the decrypted data do not cut the text short.
std::string AsText(const Encryption::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// One whole-buffer AES-128-CBC pass with PKCS#7 padding.
std::optional<Encryption::Bytes> Transform(bool encrypt, std::span<const std::uint8_t> input,
                                           const Encryption::RijndaelCipher& cipher,
                                           std::string& error) {
    return Engine::Crypto::Aes128Cbc(encrypt, input, cipher.key, cipher.iv, error);
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// The key text's bytes are used directly, without hashing; those beyond the key's size are
// ignored, so two long keys with the same beginning give the same cipher. The iv repeats the key
// block, so encrypted text carries no iv of its own. Changing either rule makes existing encrypted
// text unreadable.
Encryption::RijndaelCipher Encryption::GetRijndaelManaged(std::string_view secretKey) {
    RijndaelCipher cipher;
    std::span<const std::uint8_t> password = AsBytes(secretKey);
    std::copy_n(password.begin(), std::min(password.size(), cipher.key.size()), cipher.key.begin());
    cipher.iv = cipher.key;
    return cipher;
}

// Empty output means failure: PKCS#7 adds at least one byte, so even empty input encrypts to a
// full 16-byte block.
Encryption::Bytes Encryption::Encrypt(std::span<const std::uint8_t> plainBytes,
                                      const RijndaelCipher& cipher) {
    std::string error;
    std::optional<Bytes> encrypted = Transform(true, plainBytes, cipher, error);
    if (!encrypted) {
        Engine::Log::Error("Encrypt failed: " + error);
        return {};
    }
    return *encrypted;
}

// Unlike encrypting, an empty result is valid here, the decrypted form of empty input, so failure
// is nullopt instead.
std::optional<Encryption::Bytes> Encryption::Decrypt(std::span<const std::uint8_t> encryptedData,
                                                     const RijndaelCipher& cipher) {
    std::string error;
    std::optional<Bytes> plain = Transform(false, encryptedData, cipher, error);
    if (!plain) Engine::Log::Error("Decrypt failed: " + error);
    return plain;
}

std::string Encryption::Encrypt(std::string_view plainText, std::string_view key,
                                const ResultCallback& result) {
    return Encrypt(AsBytes(plainText), key, result);
}

std::string Encryption::Encrypt(std::span<const std::uint8_t> plainBytes, std::string_view key,
                                const ResultCallback& /*result*/) {
    return ToBase64(Encrypt(plainBytes, GetRijndaelManaged(key)));
}

std::optional<std::string> Encryption::DecryptText(std::string_view encryptedText,
                                                   std::string_view key,
                                                   const ResultCallback& result,
                                                   std::string& error) {
    std::optional<Bytes> data = FromBase64(encryptedText);
    if (!data) {
        error = "the text is not valid Base64";
        return std::nullopt;
    }
    // Here true says only that the Base64 was readable. With a wrong key, Decrypt may follow it
    // with false, so a callback has to cope with both calls.
    if (result) result(true);
    std::optional<Bytes> plain = Transform(false, *data, GetRijndaelManaged(key), error);
    if (!plain) return std::nullopt;
    return AsText(*plain);
}

// An empty return stands both for a failure and for encrypted empty text; the callback's false, or
// DecryptText itself, tells them apart.
std::string Encryption::Decrypt(std::string_view encryptedText, std::string_view key,
                                const ResultCallback& result) {
    std::string error;
    std::optional<std::string> plain = DecryptText(encryptedText, key, result, error);
    if (plain) return *plain;
    Engine::Log::Warning("Decode Exception: " + error);
    if (result) result(false);
    return {};
}

std::string Encryption::EncryptNetworkMessage(std::string_view plainText, std::string_view key) {
    return Encrypt(plainText, key);
}

std::string Encryption::DecryptNetworkMessage(std::string_view encryptedText,
                                              std::string_view key) {
    std::string error;
    std::optional<std::string> plain = DecryptText(encryptedText, key, {}, error);
    if (plain) return *plain;
    Engine::Log::Error("Decode Exception:" + error);
    return {};
}

std::string Encryption::GetMD5Hash(std::string_view plainText) {
    return GetMD5Hash(AsBytes(plainText));
}

std::string Encryption::GetMD5Hash(std::span<const std::uint8_t> plainBytes) {
    std::optional<Engine::Crypto::Block> digest = Engine::Crypto::Md5(plainBytes);
    if (!digest) {
        Engine::Log::Error("MD5 failed: digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(digest->size() * 2);
    for (std::uint8_t byte : *digest) {
        // High half first: 0x3F becomes "3F". DecryptWithChecksum compares digests exactly, so
        // changing the letter case would reject text encrypted earlier.
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0F];
    }
    return hex;
}

std::string Encryption::EncryptWithChecksum(std::string_view plainText, std::string_view key) {
    return Encrypt(GetMD5Hash(plainText) + "," + std::string(plainText), key);
}

bool Encryption::DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                     std::optional<std::string>& result) {
    // Cleared first, so no failing path leaves the caller with an older payload.
    result.reset();
    std::string text = Decrypt(encryptedText, key);
    size_t comma = text.find(',');
    // A failed decryption gives empty text and stops here for want of a comma. A comma in first
    // place means an empty checksum, which would otherwise match if GetMD5Hash failed and returned
    // empty text too.
    if (comma == std::string::npos || comma == 0) return false;
    // Only the first comma separates, since hex digits contain none: a payload of "1,2" comes back
    // whole.
    std::string payload = text.substr(comma + 1);
    if (text.compare(0, comma, GetMD5Hash(payload)) != 0) return false;
    result = std::move(payload);
    return true;
}

std::string Encryption::ToBase64(std::span<const std::uint8_t> bytes) {
    return Engine::Crypto::Base64(bytes);
}

// White space is dropped before the length is checked, so wrapped lines decode. Empty text is
// valid and gives no bytes, while nullopt means malformed input.
std::optional<Encryption::Bytes> Encryption::FromBase64(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) digits += c;
    }
    if (digits.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!digits.empty() && digits.back() == '=') ++padding;
    if (digits.size() >= 2 && digits[digits.size() - 2] == '=') ++padding;
    // Rejects "AB=C", where a digit follows the padding. The index is in range because the length
    // is a nonzero multiple of four here.
    if (padding == 1 && digits[digits.size() - 2] == '=') return std::nullopt;

    Bytes bytes;
    bytes.reserve(digits.size() / 4 * 3);
    for (size_t i = 0; i < digits.size(); i += 4) {
        std::uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = digits[i + j];
            // Padding counts only in the last places of the final group; an '=' elsewhere goes to
            // Base64Value, gets -1 and fails the decode.
            bool padSlot = i + 4 == digits.size() && j >= 4 - padding;
            int value = padSlot ? (c == '=' ? 0 : -1) : Base64Value(c);
            if (value < 0) return std::nullopt;
            // Four 6-bit values fill 24 bits: "TWE=" gives 19, 22, 4 and 0, which make 0x4D6100.
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        bytes.push_back(static_cast<std::uint8_t>(group));
    }
    // Each '=' stood for one byte that was never in the data: 4D 61 00 loses its last byte and
    // leaves "Ma".
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Corvane::Utils
