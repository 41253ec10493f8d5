// The cipher primitives on OpenSSL's EVP interface.
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "engine/platform/Crypto.h"

namespace Engine::Crypto {

namespace {

// Wraps OpenSSL's cipher, digest and Base64 calls in the engine's byte types. The cipher and the
// digest return nothing on failure, but only the cipher gives a reason, through this helper. It
// takes the oldest queued error and clears the rest, so that a later failure does not report a
// stale one; with an empty queue the fallback text is used.
std::string OpenSslError(std::string_view fallback) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return std::string(fallback);
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

}  // namespace

std::optional<Bytes> Aes128Cbc(bool encrypt, std::span<const std::uint8_t> input, const Block& key,
                               const Block& iv, std::string& error) {
    // The context is freed on every way out, including the early returns.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        error = OpenSslError("cipher set-up failed");
        return std::nullopt;
    }
    // Padding is on by default and adds 1 to 16 bytes: 10 bytes become 16, and 16 become 32.
    Bytes output(input.size() + 16);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), output.data() + written, &tail) != 1) {
        error = OpenSslError(encrypt ? "encryption failed" : "bad decrypt");
        return std::nullopt;
    }
    // Cuts the spare room: both counts are known only after the final block.
    output.resize(static_cast<size_t>(written + tail));
    return output;
}

std::optional<Block> Md5(std::span<const std::uint8_t> input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1 ||
        length != 16) {
        ERR_clear_error();
        return std::nullopt;
    }
    Block block;
    std::copy_n(digest, block.size(), block.begin());
    return block;
}

std::string Base64(std::span<const std::uint8_t> input) {
    // Five bytes need 4 * (7 / 3) = 8 characters, plus 1 for the terminator, which the resize
    // below drops again.
    std::string text(4 * ((input.size() + 2) / 3) + 1, '\0');  // EVP adds a terminator
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), input.data(),
                                 static_cast<int>(input.size()));
    text.resize(static_cast<size_t>(std::max(length, 0)));
    return text;
}

}  // namespace Engine::Crypto
