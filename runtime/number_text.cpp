// Numbers as text without the C library's formatter for the common cases.
#include "runtime/number_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace orv::rt {
namespace {

constexpr uint64_t kMillion = 1000000;

// "00", "01", … "99": two digits per division.
constexpr auto kDigitPairs = [] {
  std::array<char16_t, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
    pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
  }
  return pairs;
}();

// Writes the decimal digits of v (at least `width` of them, zero-padded) ending
// just before `end`; returns where they start.
char16_t* digitsBefore(char16_t* end, uint64_t v, ptrdiff_t width = 1) {
  char16_t* start = end;
  auto pairBefore = [&](uint64_t twoDigits) {
    *--start = kDigitPairs[twoDigits * 2 + 1];
    *--start = kDigitPairs[twoDigits * 2];
  };
  for (; v >= 100; v /= 100) pairBefore(v % 100);
  if (v >= 10) {
    pairBefore(v);
  } else {
    *--start = static_cast<char16_t>(u'0' + v);
  }
  while (end - start < width) *--start = u'0';
  return start;
}

}  // namespace

NumberText::NumberText(double d) {
  char16_t digits[32];  // 20 digits, the point and six decimals
  char16_t* const end = digits + sizeof digits / sizeof *digits;
  char16_t* start;
  bool negative = std::signbit(d);
  const double t = std::trunc(d);
  if (t >= -2147483648.0 && t <= 2147483647.0 && t == d) {
    const int64_t i = static_cast<int32_t>(t);
    negative = i < 0;  // -0 prints as 0
    start = digitsBefore(end, static_cast<uint64_t>(i < 0 ? -i : i));
  } else if (std::fabs(d) < 0x1p64) {
    // |d| = mantissa * 2^exponent exactly; the six decimals are the fraction's
    // bits times 10^6, shifted down with rounding. Beyond 74 fraction bits the
    // whole number is below 2^-21 and rounds to 0.000000.
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (biased ? uint64_t{1} << 52 : 0);
    const int shift = 1075 - (biased ? biased : 1);  // fraction bits
    uint64_t whole = 0, micros = 0;
    if (shift <= 0) {
      whole = mantissa << -shift;
    } else if (shift < 75) {
      using u128 = unsigned __int128;
      const u128 fraction = shift < 64 ? mantissa & ((uint64_t{1} << shift) - 1) : mantissa;
      whole = shift < 64 ? mantissa >> shift : 0;
      const u128 scaled = fraction * kMillion;
      const u128 rest = scaled & ((u128{1} << shift) - 1);
      const u128 half = u128{1} << (shift - 1);
      micros = static_cast<uint64_t>(scaled >> shift);
      if (rest > half || (rest == half && (micros & 1))) ++micros;
      if (micros == kMillion) {
        micros = 0;
        ++whole;
      }
    }
    start = digitsBefore(end, micros, 6);
    *--start = u'.';
    start = digitsBefore(start, whole);
  } else {
    // Huge numbers and the non-finite ones: the C library, cut to the maximum length.
    char text[kMaxLength + 1];
    std::snprintf(text, sizeof text, "%f", d);
    for (const char* c = text; *c; ++c) units_[length_++] = static_cast<unsigned char>(*c);
    return;
  }
  if (negative) units_[length_++] = u'-';
  while (start != end) units_[length_++] = *start++;
}

}  // namespace orv::rt
