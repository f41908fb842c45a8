// The open and save dialogs: a folder, its subfolders and the files that the
// chosen type allows, a name field when saving; headless, a scripted answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orv::plat {

class WindowSystem;

enum class FileDialogKind { Open, Save };

struct FileType {
  std::string label;
  std::vector<std::string> masks{};  // "*.txt;*.log" split at ';'
};

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title{};
  std::vector<FileType> types{};  // none: every file
  std::string folder{};           // device form, UTF-8
  std::string fileName{};         // the save dialog's first name
};

// The longest path a dialog hands back, in UTF-16 units: its buffer holds 260 with the closing NUL.
inline constexpr size_t kLongestDialogPath = 259;

// A filter written "Label|*.a;*.b|Label|*.c" as its types; a label without masks is left out.
std::vector<FileType> parseFileFilter(std::string_view filter);

// The chosen path in device form; none when cancelled or when the path is too long. Headless, the
// next answer word: `cancel`, or a path returned as given; with no word left the dialog cancels.
std::optional<std::string> runFileDialog(WindowSystem& windows, const FileDialogRequest& request);

}  // namespace orv::plat
