// The cipher primitives on crypto-js, which the page loads before the game (pinned in
// package-lock.json). Bytes cross to JavaScript as hexadecimal text; crypto-js's PKCS#7
// removal does not check the padding, so decryption runs unpadded and the padding is checked
// here, failing where OpenSSL fails.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/Crypto.h"

namespace Engine::Crypto {

namespace {

// clang-format off
EM_JS(char*, CryptoJsCall, (int operation, const char* inputHex, const char* keyHex,
                            const char* ivHex), {
    var C = globalThis["CryptoJS"];
    if (!C) return 0;
    var input = C.enc.Hex.parse(UTF8ToString(inputHex));
    var out;
    if (operation == 0 || operation == 1) {
        // The operation numbers tested here must stay equal to the values of the Operation enum
        // below, since only the plain integer crosses into JavaScript.
        var options = {
            iv: C.enc.Hex.parse(UTF8ToString(ivHex)),
            mode: C.mode.CBC,
            padding: operation == 0 ? C.pad.Pkcs7 : C.pad.NoPadding
        };
        // The key has to be parsed into a word array: crypto-js takes a plain string as a
        // passphrase and derives a different key from it.
        var key = C.enc.Hex.parse(UTF8ToString(keyHex));
        // encrypt returns a parameter object, so its raw ciphertext is picked out; decrypt wants
        // the input wrapped in such an object.
        out = operation == 0
            ? C.AES.encrypt(input, key, options).ciphertext.toString(C.enc.Hex)
            : C.AES.decrypt(C.lib.CipherParams.create({ciphertext: input}), key, options)
                  .toString(C.enc.Hex);
    } else if (operation == 2) {
        out = C.MD5(input).toString(C.enc.Hex);
    } else {
        // Base64 is the one answer that is not hexadecimal, so it must not go through FromHex.
        out = C.enc.Base64.stringify(input);
    }
    return allocateUTF8(out);
});
// clang-format on

enum Operation { kEncrypt = 0, kDecrypt = 1, kMd5 = 2, kBase64 = 3 };

std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

// Takes only 0-9 and lower-case a-f, which is what crypto-js writes; nothing is checked.
int Nibble(char c) {
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

// Each pair of digits makes a byte, high half first: "3a" gives 3 << 4 | 10 = 58.
Bytes FromHex(const std::string& text) {
    Bytes bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(Nibble(text[2 * i]) << 4 | Nibble(text[2 * i + 1]));
    return bytes;
}

// The library's answer as text; nullopt when the page did not load it.
std::optional<std::string> Call(Operation operation, std::span<const std::uint8_t> input,
                                std::span<const std::uint8_t> key = {},
                                std::span<const std::uint8_t> iv = {}) {
    // The temporary hex strings live until the call returns, long enough for JavaScript to read
    // them. The answer is allocated on the C heap, hence std::free.
    std::unique_ptr<char, decltype(&std::free)> out(
        CryptoJsCall(operation, Hex(input).c_str(), Hex(key).c_str(), Hex(iv).c_str()), &std::free);
    if (!out) return std::nullopt;
    return std::string(out.get());
}

}  // namespace

std::optional<Bytes> Aes128Cbc(bool encrypt, std::span<const std::uint8_t> input, const Block& key,
                               const Block& iv, std::string& error) {
    constexpr size_t kBlock = 16;
    // Decryption needs whole blocks and at least one of them. Encryption takes any length, because
    // the padding fills the last block.
    if (!encrypt && (input.empty() || input.size() % kBlock != 0)) {
        error = "wrong final block length";
        return std::nullopt;
    }
    std::optional<std::string> hex = Call(encrypt ? kEncrypt : kDecrypt, input, key, iv);
    if (!hex) {
        error = "the page has no cipher library (crypto-js)";
        return std::nullopt;
    }
    Bytes output = FromHex(*hex);
    if (encrypt) return output;
    // The last byte tells how many padding bytes there are: 16 bytes ending in 03 03 03 hold 13
    // bytes of data.
    const size_t padding = output.empty() ? 0 : output.back();
    // A count of 0 or above 16 is refused before the loop uses it to index back from the end.
    bool padded = padding >= 1 && padding <= kBlock && padding <= output.size();
    for (size_t i = 0; padded && i < padding; ++i)
        padded = output[output.size() - 1 - i] == padding;
    if (!padded) {
        error = "bad decrypt";
        return std::nullopt;
    }
    // A block that is all padding leaves an empty result, which is still a success and not
    // nullopt.
    output.resize(output.size() - padding);
    return output;
}

std::optional<Block> Md5(std::span<const std::uint8_t> input) {
    std::optional<std::string> hex = Call(kMd5, input);
    // 32 digits are exactly the 16 bytes copied into the block below.
    if (!hex || hex->size() != 32) return std::nullopt;
    Bytes bytes = FromHex(*hex);
    Block block;
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

// A missing library also gives an empty string, the same as empty input does.
std::string Base64(std::span<const std::uint8_t> input) {
    return Call(kBase64, input).value_or(std::string());
}

}  // namespace Engine::Crypto
