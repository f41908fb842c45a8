// The registry: the text file of keys and values read once, over built-in Linux defaults.
#include "platform/registry/registry.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "platform/fs/device_path.h"
#include "platform/process/spawn.h"
#include "platform/process/user_folders.h"
#include "platform/text/unicode.h"
#include "platform/text/utf.h"

namespace orv::plat {
namespace {

constexpr std::string_view kDefaultValueName = "@";
constexpr std::string_view kUrlHandlerClass = "UrlHandler";
constexpr size_t kClassLimit = 100;  // characters, as the lookup's buffers hold them
constexpr size_t kCommandLimit = 200;

std::string_view trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string foldCase(std::string_view text) {
  std::u16string units = utf8ToUtf16(text);
  for (char16_t& unit : units) {
    const char32_t lower = toLower(unit);
    if (lower <= 0xFFFF) unit = static_cast<char16_t>(lower);
  }
  return utf16ToUtf8(units);
}

// The names of a key path, without empty ones.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> names;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('\\', start), path.size());
    const std::string_view name = trim(path.substr(start, end - start));
    if (!name.empty()) names.push_back(name);
    start = end + 1;
  }
  return names;
}

std::string foldPath(std::string_view path) {
  std::string folded;
  for (const std::string_view name : components(path))
    folded += (folded.empty() ? "" : "\\") + foldCase(name);
  return folded;
}

size_t characterCount(std::string_view text) {
  return utf8ToUtf16(text).size();
}

// Keys with their order of first mention, and values by folded "key\name".
class Registry {
 public:
  // Registers the key and every key above it; returns its folded path, which is
  // empty when the path has no component.
  std::string addKey(std::string_view path) {
    std::string folded;
    for (const std::string_view name : components(path)) {
      std::string parent = folded;
      folded += (folded.empty() ? "" : "\\") + foldCase(name);
      if (known_.insert(folded).second) keys_.push_back({std::move(parent), std::string(name)});
    }
    return folded;
  }

  // A later value of the same key and name replaces the earlier one.
  void setValue(std::string_view key, std::string_view name, std::string_view text) {
    const std::string folded = addKey(key);
    if (folded.empty() || name.empty()) return;
    values_[folded + "\\" + foldCase(name)] = std::string(text);
  }

  const std::string* value(std::string_view key, std::string_view name) const {
    const auto found = values_.find(foldPath(key) + "\\" + foldCase(name));
    return found == values_.end() ? nullptr : &found->second;
  }

  bool hasKey(std::string_view key) const { return known_.contains(foldPath(key)); }

  std::vector<std::string> subkeys(std::string_view key) const {
    const std::string folded = foldPath(key);
    std::vector<std::string> names;
    if (folded.empty()) return names;
    for (const Key& entry : keys_) {
      if (entry.parent == folded) names.push_back(entry.name);
    }
    return names;
  }

 private:
  struct Key {
    std::string parent;  // folded; empty for the root keys
    std::string name;    // as first written
  };

  std::vector<Key> keys_;
  std::unordered_set<std::string> known_;
  std::unordered_map<std::string, std::string> values_;
};

// The desktop's URL handler is the browser of `.html` files.
void addBuiltInValues(Registry& registry) {
  const auto handler = findOnPath("xdg-open");
  if (!handler) return;
  registry.setValue("HKEY_CLASSES_ROOT\\.html", kDefaultValueName, kUrlHandlerClass);
  registry.setValue(
      std::string("HKEY_CLASSES_ROOT\\") + std::string(kUrlHandlerClass) + "\\Shell\\Open\\Command",
      kDefaultValueName, "\"" + toDevicePath(*handler) + "\" \"%1\"");
}

// One line: a comment (#), a key (no `=`) or `KEY\NAME = VALUE`.
void readLine(Registry& registry, std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() == '#') return;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    registry.addKey(line);
    return;
  }
  const std::string_view path = trim(line.substr(0, equals));
  const size_t separator = path.rfind('\\');
  if (separator == std::string_view::npos) return;  // a value needs a key
  registry.setValue(path.substr(0, separator), trim(path.substr(separator + 1)),
                    trim(line.substr(equals + 1)));
}

Registry load(const std::string& file) {
  Registry registry;
  addBuiltInValues(registry);
  std::ifstream in(file, std::ios::binary);
  std::string line;
  for (bool first = true; std::getline(in, line); first = false) {
    if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    readLine(registry, line);
  }
  return registry;
}

std::string defaultFile() {
  const std::string config = userFolder(UserFolder::Config);
  return config.empty() ? config : config + "/orvane/registry.txt";
}

struct State {
  std::optional<std::string> file;
  std::optional<Registry> loaded;
};

State& state() {
  static State instance;
  return instance;
}

const Registry& registry() {
  State& current = state();
  if (!current.loaded) current.loaded = load(current.file ? *current.file : defaultFile());
  return *current.loaded;
}

// The program of a command line: up to the end of its first ".exe" (or its
// closing quote), without the opening quote.
std::string programOfCommand(std::string_view command) {
  size_t end = std::string_view::npos;
  for (const std::string_view extension : {".exe", ".EXE", ".Exe"}) {
    end = command.find(extension);
    if (end != std::string_view::npos) {
      end += extension.size();
      break;
    }
  }
  if (end == std::string_view::npos) end = command.find('"', 1);
  std::string_view program = command.substr(0, end);
  // The first character, with all the bytes of its UTF-8 form.
  size_t first = 1;
  while (first < program.size() && (static_cast<unsigned char>(program[first]) & 0xC0) == 0x80) ++first;
  return std::string(program.substr(std::min(first, program.size())));
}

}  // namespace

std::optional<std::string> readRegistryValue(std::string_view key, std::string_view valueName) {
  const std::string* value = registry().value(key, valueName.empty() ? kDefaultValueName : valueName);
  if (!value) return std::nullopt;
  return *value;
}

bool registryKeyExists(std::string_view key) {
  return registry().hasKey(key);
}

std::vector<std::string> registrySubkeys(std::string_view key) {
  return registry().subkeys(key);
}

std::string browserPath() {
  const auto fileClass = readRegistryValue("HKEY_CLASSES_ROOT\\.html", "");
  if (!fileClass || fileClass->empty() || characterCount(*fileClass) > kClassLimit) return {};
  const auto command = readRegistryValue("HKEY_CLASSES_ROOT\\" + *fileClass + "\\Shell\\Open\\Command", "");
  if (!command || command->empty() || characterCount(*command) > kCommandLimit) return {};
  return programOfCommand(*command);
}

void setRegistryFile(std::string path) {
  state() = {std::move(path), std::nullopt};
}

}  // namespace orv::plat
