// The cipher primitives the game's text cipher is made of: AES-128-CBC with PKCS#7 padding, MD5
// and Base64 encoding. Each platform takes them from a packaged library (OpenSSL on the desktop,
// crypto-js in the browser); both give the same bytes for the same input.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine::Crypto {

using Bytes = std::vector<std::uint8_t>;
using Block = std::array<std::uint8_t, 16>;

// One whole-buffer pass. nullopt with the reason in error when the data does not decrypt
// (length not a whole number of blocks, bad padding).
std::optional<Bytes> Aes128Cbc(bool encrypt, std::span<const std::uint8_t> input, const Block& key,
                               const Block& iv, std::string& error);
// nullopt when the digest cannot be taken (logged by the caller).
std::optional<Block> Md5(std::span<const std::uint8_t> input);
// Standard alphabet with "=" padding, no line breaks.
std::string Base64(std::span<const std::uint8_t> input);

}  // namespace Engine::Crypto
