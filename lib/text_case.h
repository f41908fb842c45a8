// Case mapping of script texts (UTF-16) for the string methods and Lookup.
#pragma once

#include <string>
#include <string_view>

namespace orv::lib {

// A mapped text is at most this many times as long as the original (a unit of
// the basic plane may map to a surrogate pair).
inline constexpr size_t kCaseGrowth = 2;

// Write the mapped text to `out`, which has room for kCaseGrowth × text.size()
// units, and return its length.
size_t upperInto(char16_t* out, std::u16string_view text);
size_t lowerInto(char16_t* out, std::u16string_view text);

std::u16string toUpperText(std::u16string_view text);
std::u16string toLowerText(std::u16string_view text);
// The lower-case text appended to `out`, so a loop can reuse one buffer.
void appendLowerText(std::u16string& out, std::u16string_view text);

}  // namespace orv::lib
