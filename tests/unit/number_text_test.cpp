// The text form of numbers against the C library's "%i" and "%f" on edge and random doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "runtime/number_text.h"

namespace orv::rt {
namespace {

// The defining formatting: "%i" for whole numbers in the 32-bit range, otherwise
// "%f", in a buffer of 100 characters.
std::u16string reference(double d) {
  char buffer[100];
  const double t = std::trunc(d);
  if (t >= -2147483648.0 && t <= 2147483647.0 && t == d) {
    std::snprintf(buffer, sizeof buffer, "%i", static_cast<int32_t>(t));
  } else {
    std::snprintf(buffer, sizeof buffer, "%f", d);
  }
  return std::u16string(buffer, buffer + std::strlen(buffer));
}

void expectSame(double d) {
  ASSERT_EQ(NumberText(d).view(), reference(d)) << std::hexfloat << d;
}

TEST(NumberText, EdgeNumbersPrintAsTheCLibraryPrintsThem) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double d : {0.0, -0.0, 1.0, -1.0, 3.0, -7.0, 0.5, -0.5, 2147483647.0, -2147483648.0, 2147483648.0,
                   -2147483649.0, 2147483647.5, -2147483648.5, 4294967296.0, 0x1p53, 0x1p53 + 2, -0x1p53, 0x1p63,
                   0x1p64 - 2048, 0x1p64, -0x1p64, 1e10, 1e20, 1e22, 1e300, -1e300, 1e-300, -1e-300, 1e-7,
                   -1e-7, 5e-7, -5e-7, 4.9999999e-7, 0.0000015, 0.0000025, 0.1, 0.2, 0.3, 1.0 / 3, -2.0 / 3,
                   0.0078125, 0.0234375, 1.9999995, 9.9999995, 999999.9999995, 123456.789, 4503599627370495.5,
                   std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), inf, -inf,
                   std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()}) {
    expectSame(d);
  }
  EXPECT_EQ(NumberText(-0.0).view(), u"0");
  EXPECT_EQ(NumberText(-0.5).view(), u"-0.500000");
  EXPECT_EQ(NumberText(-1e-9).view(), u"-0.000000");
  EXPECT_EQ(NumberText(1e300).view().size(), NumberText::kMaxLength);
}

TEST(NumberText, RandomNumbersPrintAsTheCLibraryPrintsThem) {
  std::mt19937_64 random(20240613);
  for (int i = 0; i < 50000; ++i) {
    uint64_t bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    expectSame(any);  // every exponent, the non-finite ones included
    const auto whole = static_cast<double>(static_cast<int64_t>(random() >> (random() % 64)));
    expectSame(whole);  // integers up to 2^63, most beyond the 32-bit range
    expectSame(-whole);
    const double scale = std::ldexp(1.0, static_cast<int>(random() % 80) - 40);
    expectSame(std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 70)));  // fractions
    expectSame(static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000) / 1000000 * scale);
    // An odd number of 128ths lies halfway between two sixth decimals: the ties, and their neighbours.
    const double tie = static_cast<double>(random() % (uint64_t{1} << 40) * 2 + 1) / (1 << 7);
    expectSame(tie);
    expectSame(-tie);
    expectSame(std::nextafter(tie, 0.0));
    expectSame(std::nextafter(tie, 1e300));
  }
}

}  // namespace
}  // namespace orv::rt
