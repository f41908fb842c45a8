// Code-page conversion through iconv, one converter kept per code page.
#include "platform/text/code_page.h"

#include <iconv.h>

#include <map>
#include <string>

namespace orv::plat {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

std::string iconvName(int codePage) {
  return codePage == 28591 ? "ISO-8859-1" : "CP" + std::to_string(codePage);
}

// The converters to UTF-16LE, one per code page, opened on first use and
// closed when the process ends; kNoConverter for a code page the system lacks.
class Converters {
 public:
  ~Converters() {
    for (const auto& [codePage, converter] : converters_) {
      if (converter != kNoConverter) iconv_close(converter);
    }
  }

  iconv_t forCodePage(int codePage) {
    auto found = converters_.find(codePage);
    if (found == converters_.end()) {
      const iconv_t converter =
          codePage == 65001 ? kNoConverter : iconv_open("UTF-16LE", iconvName(codePage).c_str());
      found = converters_.emplace(codePage, converter).first;
    }
    return found->second;
  }

 private:
  std::map<int, iconv_t> converters_;
};

iconv_t converterFor(int codePage) {
  static Converters converters;
  return converters.forCodePage(codePage);
}

}  // namespace

std::optional<char16_t> decodeSingleByte(int codePage, uint8_t byte) {
  const iconv_t converter = converterFor(codePage);
  if (converter == kNoConverter) return std::nullopt;
  char input = static_cast<char>(byte);
  unsigned char output[4];
  char* in = &input;
  char* out = reinterpret_cast<char*>(output);
  size_t inLeft = 1;
  size_t outLeft = sizeof output;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a failed call may leave shift state behind
  if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
    return std::nullopt;
  }
  if (sizeof output - outLeft != 2) return std::nullopt;  // nothing, or a pair of units
  return static_cast<char16_t>(output[0] | output[1] << 8);
}

bool isKnownCodePage(int codePage) {
  return converterFor(codePage) != kNoConverter;
}

}  // namespace orv::plat
