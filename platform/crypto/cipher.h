// MD5 digests and the RC4 stream cipher, with the key derivation that makes
// texts encrypted on the handheld readable here. Neither gives any protection.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orv::plat {

using Md5Digest = std::array<uint8_t, 16>;
using Rc4Key = std::array<uint8_t, 16>;

Md5Digest md5(std::span<const uint8_t> bytes);

// Encrypts or decrypts `data` in place (RC4 is its own inverse). The key has
// 1 to 256 bytes.
void rc4Transform(std::span<const uint8_t> key, std::span<uint8_t> data);

// The handheld's RC4 key for a password: the first 5 bytes of the password's
// MD5 digest (a 40-bit key) followed by 11 zero bytes of salt.
Rc4Key deriveRc4Key(std::span<const uint8_t> password);

}  // namespace orv::plat
