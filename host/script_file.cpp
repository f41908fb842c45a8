// Reading script files and naming them as the user knows them.
#include "host/script_file.h"

#include <filesystem>
#include <system_error>

#include "compiler/lexer.h"
#include "platform/fs/device_path.h"
#include "platform/fs/file.h"

namespace orv::host {

// Reads script text and converts between the path a user typed and the absolute host path. Reading
// goes through a size limit and then the compiler's own decoding, so callers get the text as
// UTF-16.
std::optional<std::u16string> readScriptFile(std::string_view devicePath, bool* tooLarge) {
  std::optional<std::vector<uint8_t>> bytes = plat::readWholeFile(devicePath, plat::kMaxSourceFileBytes, tooLarge);
  if (!bytes) return std::nullopt;
  return comp::decodeSourceText(*bytes);
}

std::string hostPathOf(std::string_view userPath) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(userPath), error);
  return absolute.lexically_normal().string();
}

std::string displayPath(std::string_view hostPath) {
  const std::filesystem::path path(hostPath);
  if (path.is_relative()) return std::string(hostPath);
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (error) return std::string(hostPath);
  // The comparison is by path text alone. From /home/u, /home/u/a/b.ovc becomes a/b.ovc, while
  // /home/v/x.ovc becomes ../v/x.ovc, whose leading ".." makes the function return the path
  // unchanged.
  const std::filesystem::path relative = path.lexically_normal().lexically_relative(current);
  const bool under = !relative.empty() && *relative.begin() != "..";
  return under ? relative.string() : std::string(hostPath);
}

}  // namespace orv::host
