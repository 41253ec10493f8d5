// Symmetric text cipher (AES-128-CBC, Base64 text), upper-case MD5 and checksummed texts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Utils {

class Encryption {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Told whether a decryption step worked; see Decrypt.
    using ResultCallback = std::function<void(bool)>;

    // Key and initialisation vector are the same 16 bytes: the password's UTF-8 bytes, cut at 16
    // or padded with zero bytes.
    struct RijndaelCipher {
        std::array<std::uint8_t, 16> key{};
        std::array<std::uint8_t, 16> iv{};
    };

    static RijndaelCipher GetRijndaelManaged(std::string_view secretKey);

    // Whole-buffer transforms with PKCS#7 padding. Decrypt answers nullopt (logged) when the data
    // does not decrypt with that cipher.
    static Bytes Encrypt(std::span<const std::uint8_t> plainBytes, const RijndaelCipher& cipher);
    static std::optional<Bytes> Decrypt(std::span<const std::uint8_t> encryptedData,
                                        const RijndaelCipher& cipher);

    // Base64 of the encrypted UTF-8 text (or bytes). result is accepted for symmetry and never
    // called: encryption cannot fail.
    static std::string Encrypt(std::string_view plainText, std::string_view key,
                               const ResultCallback& result = {});
    static std::string Encrypt(std::span<const std::uint8_t> plainBytes, std::string_view key,
                               const ResultCallback& result = {});
    // The plain text, or "" with the warning "Decode Exception: ..." when the text is not Base64
    // or does not decrypt. result hears true once the Base64 decoded, and false on any failure
    // (so true then false when only the decryption failed).
    static std::string Decrypt(std::string_view encryptedText, std::string_view key,
                               const ResultCallback& result = {});

    static std::string EncryptNetworkMessage(std::string_view plainText, std::string_view key);
    // Like Decrypt without a callback; a failure is logged as an error.
    static std::string DecryptNetworkMessage(std::string_view encryptedText, std::string_view key);

    // 32 upper-case hexadecimal digits.
    static std::string GetMD5Hash(std::string_view plainText);
    static std::string GetMD5Hash(std::span<const std::uint8_t> plainBytes);

    // Encrypt("<MD5 of text>,<text>").
    static std::string EncryptWithChecksum(std::string_view plainText, std::string_view key);
    // True with result set to the payload when the text decrypts and its hash matches exactly;
    // otherwise false and result left empty.
    static bool DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                    std::optional<std::string>& result);

    // Standard alphabet with "=" padding. Decoding skips white space and refuses anything else
    // that is not canonical Base64.
    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    static std::optional<Bytes> FromBase64(std::string_view text);

private:
    // Decrypts Base64 text; on failure answers nullopt and says why in error.
    static std::optional<std::string> DecryptText(std::string_view encryptedText,
                                                  std::string_view key,
                                                  const ResultCallback& result, std::string& error);
};

}  // namespace Corvane::Utils
