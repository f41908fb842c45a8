// Directory listings with the handheld's wildcard rules and a stable order.
#include "platform/fs/directory.h"

#include <dirent.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/fs/device_path.h"
#include "platform/text/unicode.h"
#include "platform/text/utf.h"

namespace orv::plat {
namespace {

// Lists folders and matches names against wildcard masks, both on text folded to lower-case
// UTF-16. Folding leaves a unit alone when its lower-case form does not fit 16 bits, so the length
// stays the same. listDirectory folds the mask once, takes raw names from hostFolderEntries, keeps
// those that match and sorts them by folded name; matchesMask applies the same rule to one pair.
// toHostPath also relies on hostFolderEntries for its lookup without regard to case.
std::u16string folded(std::string_view utf8) {
  std::u16string text = utf8ToUtf16(utf8);
  for (char16_t& unit : text) {
    const char32_t lower = toLower(unit);
    if (lower <= 0xFFFF) unit = static_cast<char16_t>(lower);
  }
  return text;
}

// Greedy matching that returns to the last `*` on a mismatch: linear in the
// name for each star, never exponential.
bool matchesFolded(std::u16string_view mask, std::u16string_view name) {
  size_t m = 0;
  size_t n = 0;
  size_t star = std::u16string_view::npos;
  size_t resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == u'*') {
      // The star takes nothing at first; its place and the name position are kept so that a later
      // mismatch can return here.
      star = m++;
      resume = n;
    } else if (star != std::u16string_view::npos) {
      // The last star takes one more unit and the rest of the mask is tried again. For "*ab" on
      // "aab", the b fails at the second a, the star takes the first a, and "ab" then matches.
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  // The name is used up, so anything but stars left in the mask means no match: "a?" does not
  // match "a".
  return m == mask.size();
}

// The mask and the name are folded already.
bool matchesFoldedMask(std::u16string_view mask, std::u16string_view name) {
  if (matchesFolded(mask, name)) return true;
  // "*.*" is retried as "*", so it matches "readme"; "a.*" also matches "a", but not "ab".
  return mask.ends_with(u".*") && matchesFolded(mask.substr(0, mask.size() - 2), name);
}

}  // namespace

bool matchesMask(std::string_view mask, std::string_view name) {
  return matchesFoldedMask(folded(mask), folded(name));
}

std::vector<std::string> hostFolderEntries(const std::string& hostFolder) {
  // The owner closes the folder on each way out, also when adding a name throws; a null handle is
  // not passed to closedir.
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(hostFolder.empty() ? "." : hostFolder.c_str()),
                                                   closedir);
  std::vector<std::string> names;
  if (!folder) return names;
  while (const dirent* entry = readdir(folder.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

std::vector<DirectoryEntry> listDirectory(std::string_view deviceDirectory, std::string_view mask) {
  const std::u16string foldedMask = folded(mask);
  std::vector<std::pair<std::u16string, DirectoryEntry>> keyed;  // folded name first, for the order
  const std::filesystem::path host = toHostPath(deviceDirectory);
  for (std::string& name : hostFolderEntries(host)) {
    // The key is made before the name is moved into its entry, and is kept so that sorting need
    // not fold names again.
    std::u16string key = folded(name);
    if (!matchesFoldedMask(foldedMask, key)) continue;
    const std::filesystem::path path = host / name;
    std::error_code statusError;  // an entry that vanished meanwhile counts as a file
    // status follows a link and symlink_status does not, so a link to a folder sets both flags and
    // a dangling link only isLink.
    const bool isDirectory = std::filesystem::is_directory(std::filesystem::status(path, statusError));
    const bool isLink = std::filesystem::is_symlink(std::filesystem::symlink_status(path, statusError));
    keyed.emplace_back(std::move(key), DirectoryEntry{std::move(name), isDirectory, isLink});
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // Names equal but for case, such as "A" and "a", fall back to the exact name, so the order
    // does not depend on the host's.
    return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
  });
  std::vector<DirectoryEntry> entries;
  entries.reserve(keyed.size());
  for (auto& pair : keyed) entries.push_back(std::move(pair.second));
  return entries;
}

}  // namespace orv::plat
