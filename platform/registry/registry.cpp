// The registry: the text file of keys and values read once, over built-in Linux defaults.
#include "platform/registry/registry.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "platform/fs/device_path.h"
#include "platform/fs/file.h"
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

size_t characterCount(std::string_view text) {
  return utf8ToUtf16(text).size();
}

// A tree of keys, each with its subkeys in their order of first mention and its
// values by folded name. Nodes live in one vector and refer to each other by
// index, so a key of any depth costs memory in proportion to its text and
// nothing recurses.
class Registry {
 public:
  // Registers the key and every key above it; false when the path has no component.
  bool setKey(std::string_view path, size_t* found = nullptr) {
    size_t node = kRoot;
    for (const std::string_view name : components(path)) {
      const auto [child, added] = nodes_[node].children.try_emplace(foldCase(name), nodes_.size());
      const size_t next = child->second;
      if (added) {
        nodes_[node].order.emplace_back(name);
        nodes_.emplace_back();  // moves the nodes: `child` is not used after this
      }
      node = next;
    }
    if (found) *found = node;
    return node != kRoot;
  }

  // A later value of the same key and name replaces the earlier one.
  void setValue(std::string_view key, std::string_view name, std::string_view text) {
    size_t node = kRoot;
    if (!setKey(key, &node) || name.empty()) return;
    nodes_[node].values[foldCase(name)] = std::string(text);
  }

  const std::string* value(std::string_view key, std::string_view name) const {
    const Node* node = find(key);
    if (!node) return nullptr;
    const auto found = node->values.find(foldCase(name));
    return found == node->values.end() ? nullptr : &found->second;
  }

  bool hasKey(std::string_view key) const { return find(key) != nullptr; }

  std::vector<std::string> subkeys(std::string_view key) const {
    const Node* node = find(key);
    return node ? node->order : std::vector<std::string>{};
  }

 private:
  static constexpr size_t kRoot = 0;
  struct Node {
    std::unordered_map<std::string, size_t> children;  // folded name → node
    std::vector<std::string> order;                    // the subkeys' names as first written
    std::unordered_map<std::string, std::string> values;
  };

  // The key's node; none for a missing key and for a path without components.
  const Node* find(std::string_view path) const {
    size_t node = kRoot;
    for (const std::string_view name : components(path)) {
      const auto child = nodes_[node].children.find(foldCase(name));
      if (child == nodes_[node].children.end()) return nullptr;
      node = child->second;
    }
    return node == kRoot ? nullptr : &nodes_[node];
  }

  std::vector<Node> nodes_ = std::vector<Node>(1);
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
    registry.setKey(line);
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
  bool tooLarge = false;
  const auto bytes = readWholeHostFile(file, kMaxSourceFileBytes, &tooLarge);
  if (tooLarge) std::fprintf(stderr, "%s: registry file not read: %s\n", file.c_str(), kSourceFileTooLarge);
  if (!bytes) return registry;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    readLine(registry, text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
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
