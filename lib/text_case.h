// Case mapping of script texts (UTF-16) for the string methods and Lookup.
#pragma once

#include <string>
#include <string_view>

namespace orv::lib {

std::u16string toUpperText(std::u16string_view text);
std::u16string toLowerText(std::u16string_view text);

}  // namespace orv::lib
