// Splitting a program's command line into its arguments, by the handheld's quoting rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::plat {

// Spaces and tabs separate arguments except between double quotes, which group
// and are dropped. Before a quote, 2n backslashes give n backslashes and the
// quote keeps its meaning; 2n+1 give n backslashes and a literal quote.
// Backslashes anywhere else are literal. `""` is an empty argument.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

}  // namespace orv::plat
