// Cipher, Base64 and MD5 on OpenSSL's EVP interface.
#include "framework/GameData/Encryption.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "engine/Core/Log.h"

namespace Corvane::Utils {

namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string AsText(const Encryption::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string OpenSslError(std::string_view fallback) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return std::string(fallback);
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// One whole-buffer AES-128-CBC pass with PKCS#7 padding.
std::optional<Encryption::Bytes> Transform(bool encrypt, std::span<const std::uint8_t> input,
                                           const Encryption::RijndaelCipher& cipher,
                                           std::string& error) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, cipher.key.data(),
                                  cipher.iv.data(), encrypt ? 1 : 0) != 1) {
        error = OpenSslError("cipher set-up failed");
        return std::nullopt;
    }
    Encryption::Bytes output(input.size() + 16);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), output.data() + written, &tail) != 1) {
        error = OpenSslError(encrypt ? "encryption failed" : "bad decrypt");
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(written + tail));
    return output;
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

Encryption::RijndaelCipher Encryption::GetRijndaelManaged(std::string_view secretKey) {
    RijndaelCipher cipher;
    std::span<const std::uint8_t> password = AsBytes(secretKey);
    std::copy_n(password.begin(), std::min(password.size(), cipher.key.size()), cipher.key.begin());
    cipher.iv = cipher.key;
    return cipher;
}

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
    if (result) result(true);
    std::optional<Bytes> plain = Transform(false, *data, GetRijndaelManaged(key), error);
    if (!plain) return std::nullopt;
    return AsText(*plain);
}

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
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(plainBytes.data(), plainBytes.size(), digest, &length, EVP_md5(), nullptr) !=
        1) {
        Engine::Log::Error("MD5 failed: " + OpenSslError("digest failed"));
        return {};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

std::string Encryption::EncryptWithChecksum(std::string_view plainText, std::string_view key) {
    return Encrypt(GetMD5Hash(plainText) + "," + std::string(plainText), key);
}

bool Encryption::DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                     std::optional<std::string>& result) {
    result.reset();
    std::string text = Decrypt(encryptedText, key);
    size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0) return false;
    std::string payload = text.substr(comma + 1);
    if (text.compare(0, comma, GetMD5Hash(payload)) != 0) return false;
    result = std::move(payload);
    return true;
}

std::string Encryption::ToBase64(std::span<const std::uint8_t> bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // EVP adds a terminator
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                 static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(std::max(length, 0)));
    return text;
}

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
    if (padding == 1 && digits[digits.size() - 2] == '=') return std::nullopt;

    Bytes bytes;
    bytes.reserve(digits.size() / 4 * 3);
    for (size_t i = 0; i < digits.size(); i += 4) {
        std::uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = digits[i + j];
            bool padSlot = i + 4 == digits.size() && j >= 4 - padding;
            int value = padSlot ? (c == '=' ? 0 : -1) : Base64Value(c);
            if (value < 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        bytes.push_back(static_cast<std::uint8_t>(group));
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Corvane::Utils
