// Path arithmetic on device paths, where a backslash separates folders.
#pragma once

#include <string>
#include <string_view>

namespace orv::lib {

// The part after the last backslash, or the whole path.
std::u16string FileNameOf(std::u16string_view path);
// From the last period of the whole path on (period included), or "." when it has none.
std::u16string ExtensionOf(std::u16string_view path);
// The part before the last backslash (with it when asked and it is not the
// first character); a single backslash when that part is empty.
enum class WithSeparator { No, Yes };
std::u16string DirectoryOf(std::u16string_view path, WithSeparator withSeparator);
// folder [\] name [.extension]
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name, std::u16string_view extension = {});

}  // namespace orv::lib
