// MD5 and RC4 on nettle, and the handheld's 40-bit key derivation.
#include "platform/crypto/cipher.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>

#include <algorithm>

namespace orv::plat {
namespace {

// The handheld's provider derives 40-bit RC4 keys and pads them with zero salt.
constexpr size_t kDerivedKeyBytes = 5;

}  // namespace

Md5Digest md5(std::span<const uint8_t> bytes) {
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, bytes.size(), bytes.data());
  Md5Digest digest;
  md5_digest(&context, digest.size(), digest.data());
  return digest;
}

void rc4Transform(std::span<const uint8_t> key, std::span<uint8_t> data) {
  arcfour_ctx context;
  arcfour_set_key(&context, key.size(), key.data());
  arcfour_crypt(&context, data.size(), data.data(), data.data());
}

Rc4Key deriveRc4Key(std::span<const uint8_t> password) {
  const Md5Digest digest = md5(password);
  Rc4Key key{};
  std::copy_n(digest.begin(), kDerivedKeyBytes, key.begin());
  return key;
}

}  // namespace orv::plat
