// Path arithmetic on device paths: file names, extensions, folders and joining.
#include "lib/path_helpers.h"

namespace orv::lib {
namespace {

constexpr char16_t kSeparator = u'\\';

}  // namespace

std::u16string FileNameOf(std::u16string_view path) {
  const size_t slash = path.rfind(kSeparator);
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// The search runs over the whole path, so a period in a folder name counts too.
std::u16string ExtensionOf(std::u16string_view path) {
  if (path.empty()) return {};
  const size_t period = path.rfind(u'.');
  return period == std::u16string_view::npos ? u"." : std::u16string(path.substr(period));
}

std::u16string DirectoryOf(std::u16string_view path, WithSeparator withSeparator) {
  const size_t slash = path.rfind(kSeparator);
  if (slash == std::u16string_view::npos || slash == 0) return u"\\";
  return std::u16string(path.substr(0, withSeparator == WithSeparator::Yes ? slash + 1 : slash));
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name, std::u16string_view extension) {
  std::u16string path(folder);
  if (!path.empty() && path.back() != kSeparator) path.push_back(kSeparator);
  path.append(name);
  if (!extension.empty()) {
    if (extension.front() != u'.') path.push_back(u'.');
    path.append(extension);
  }
  return path;
}

}  // namespace orv::lib
