// The file dialogs: filters, the folder walk of the list dialog, and the scripted answer.
#include "platform/controls/file_dialog.h"

#include "platform/controls/list_dialog.h"
#include "platform/controls/scripted_answers.h"
#include "platform/fs/directory.h"
#include "platform/text/utf.h"

namespace orv::plat {
namespace {

// Browses folders through the shared list dialog and ends with one path or none. With dialogs on
// screen, a FileDialogModel keeps the current folder, the chosen type and the entries that list()
// last read. The list dialog calls it back: opening a folder or taking the next type reads the
// entries again, while picking a file or giving a save name stores the path that runFileDialog
// returns. With no screen a scripted word stands in for all of that, under the same length limit.
// parseFileFilter is separate and builds the kind of type list a request carries.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1) {
    parts.emplace_back(text.substr(start, at - start));
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

bool fitsBuffer(std::string_view path) {
  // The limit counts UTF-16 units, not UTF-8 bytes: "é" is two bytes here but one unit.
  return utf8ToUtf16(path).size() <= kLongestDialogPath;
}

// The folder's path with one closing backslash.
std::string withSeparator(std::string folder) {
  // An empty folder becomes the root "\", and a closing slash of either kind is kept. Names are
  // appended straight to the result, so folder_ must always end in a separator.
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
  return folder;
}

// Rows: ".." (unless at the root), the subfolders in brackets, then the files of the chosen type.
class FileDialogModel final : public ListDialogModel {
 public:
  explicit FileDialogModel(const FileDialogRequest& request)
      : request_(request), folder_(withSeparator(request.folder)) {
    // The list window copies rows() in its own constructor, so the entries must be read by then.
    list();
  }

  std::u16string topLine() const override {
    std::string line = folder_;
    if (!request_.types.empty()) line += "  (" + request_.types[type_].label + ")";
    return utf8ToUtf16(line);
  }
  std::vector<std::u16string> rows() const override {
    std::vector<std::u16string> rows;
    for (const DirectoryEntry& entry : entries_) {
      rows.push_back(utf8ToUtf16(entry.isDirectory ? "[" + entry.name + "]" : entry.name));
    }
    return rows;
  }
  // A tap on the folder line takes the next type.
  void tapTopLine() override {
    if (request_.types.empty()) return;
    type_ = (type_ + 1) % request_.types.size();
    list();
  }
  bool choose(int row) override {
    // The row indexes entries_ directly, which works because rows() gives one row per entry in the
    // same order. The reference dies when list() clears entries_, so the new folder is built
    // before that call.
    const DirectoryEntry& entry = entries_[row];
    if (!entry.isDirectory) return pick(folder_ + entry.name);
    if (entry.name == "..") {
      // The search starts before the closing separator: "\A\B\" finds the one at index 2 and
      // becomes "\A\", and "\A\" becomes "\".
      const size_t cut = folder_.find_last_of("\\/", folder_.size() - 2);
      folder_ = cut == std::string::npos ? "\\" : folder_.substr(0, cut + 1);
    } else {
      folder_ += entry.name + "\\";
    }
    list();
    return false;
  }
  bool accept(int row, std::u16string_view name) override {
    // When saving, a typed name wins over the selected row. Otherwise OK acts as choosing the row,
    // and does nothing without one.
    if (request_.kind == FileDialogKind::Save && !name.empty()) return pick(folder_ + utf16ToUtf8(name));
    return row >= 0 && choose(row);
  }

  const std::optional<std::string>& picked() const { return picked_; }

 private:
  bool pick(std::string path) {
    // A path that is too long leaves picked_ empty and the dialog open.
    if (!fitsBuffer(path)) return false;
    picked_ = std::move(path);
    return true;
  }

  void list() {
    entries_.clear();
    if (folder_ != "\\" && folder_ != "/") entries_.push_back({.name = "..", .isDirectory = true});
    std::vector<DirectoryEntry> files;
    // All entries are asked for and the masks applied afterwards to files alone, so that
    // subfolders stay reachable under every type.
    for (DirectoryEntry& entry : listDirectory(folder_, "*")) {
      if (entry.isDirectory) {
        entries_.push_back(std::move(entry));
      } else if (allowed(entry.name)) {
        files.push_back(std::move(entry));
      }
    }
    entries_.insert(entries_.end(), files.begin(), files.end());
  }

  bool allowed(std::string_view name) const {
    if (request_.types.empty()) return true;
    for (const std::string& mask : request_.types[type_].masks) {
      if (matchesMask(mask, name)) return true;
    }
    return false;
  }

  const FileDialogRequest& request_;
  std::string folder_;
  // Indexes request_.types, so each use first checks that there are types.
  size_t type_ = 0;
  std::vector<DirectoryEntry> entries_;
  std::optional<std::string> picked_;
};

}  // namespace

std::vector<FileType> parseFileFilter(std::string_view filter) {
  std::vector<FileType> types;
  if (filter.empty()) return types;
  const std::vector<std::string> parts = split(filter, '|');
  // Takes the parts in pairs: "Text|*.txt|All" has three parts and gives one type, the lone last
  // label being dropped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileType type{.label = parts[i]};
    for (std::string& mask : split(parts[i + 1], ';')) {
      if (!mask.empty()) type.masks.push_back(std::move(mask));
    }
    if (!type.masks.empty()) types.push_back(std::move(type));
  }
  return types;
}

std::optional<std::string> runFileDialog(WindowSystem& windows, const FileDialogRequest& request) {
  if (!dialogsOnScreen(windows)) {
    std::optional<std::string> word = takeScriptedAnswer();
    if (!word || *word == "cancel" || !fitsBuffer(*word)) return std::nullopt;
    return word;
  }
  FileDialogModel model(request);
  const ListDialogOptions options{.title = utf8ToUtf16(request.title),
                                  .nameField = request.kind == FileDialogKind::Save,
                                  .name = utf8ToUtf16(request.fileName)};
  if (!runListDialog(windows, options, model)) return std::nullopt;
  // The model answers true only after pick() stored a path, so OK always comes with one.
  return model.picked();
}

}  // namespace orv::plat
