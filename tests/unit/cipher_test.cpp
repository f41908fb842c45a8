// MD5 and RC4 against published vectors, and the handheld's key derivation.
#include "platform/crypto/cipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::plat {
namespace {

// Runs text through md5, rc4Transform and deriveRc4Key and compares the resulting bytes, written
// as lowercase hex, with known results. bytesOf views a text as bytes without copying it, so the
// text must outlive the span, which the string literals here do. hex turns a digest, a key or a
// byte vector into a string, so a failed comparison prints something readable.
std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

template <typename Bytes>
std::string hex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const uint8_t byte : bytes) {
    // High half first: the byte 0x9c gives '9', then 'c'.
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0xF]);
  }
  return out;
}

TEST(Cipher, Md5MatchesPublishedDigests) {
  struct Case {
    std::string_view message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      // Longer than one 64-byte block.
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(hex(md5(bytesOf(c.message))), c.digest);
  }
}

TEST(Cipher, Rc4MatchesPublishedCiphertextsAndUndoesItself) {
  struct Case {
    std::string_view key, plain;
    const char* cipher;
  };
  const Case cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto plain = bytesOf(c.plain);
    std::vector<uint8_t> data(plain.begin(), plain.end());
    // The transform overwrites data in place, hence the copy into a vector above.
    rc4Transform(bytesOf(c.key), data);
    EXPECT_EQ(hex(data), c.cipher);
    // RC4 XORs the data with a stream that depends on the key alone, so a second run from the
    // start of that stream restores the plain text.
    rc4Transform(bytesOf(c.key), data);
    EXPECT_EQ(std::string(data.begin(), data.end()), c.plain);
  }
}

TEST(Cipher, DerivedKeyIsFortyBitsOfTheDigestAndZeroSalt) {
  // MD5("abc") begins 90 01 50 98 3c.
  EXPECT_EQ(hex(deriveRc4Key(bytesOf("abc"))), "900150983c0000000000000000000000");
  // Empty input is hashed too: five digest bytes, then eleven zero bytes.
  EXPECT_EQ(hex(deriveRc4Key({})), "d41d8cd98f0000000000000000000000");
}

}  // namespace
}  // namespace orv::plat
