// Starting programs without waiting for them, and opening files and URLs with the desktop's handler.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::plat {

// A regular file that this process may execute.
bool isExecutableFile(const std::string& hostPath);
// The first executable `name` in the folders of $PATH, as a host path.
std::optional<std::string> findOnPath(std::string_view name);

// Starts the program at `hostPath` with argv = hostPath, arguments… and returns
// at once; the child is reaped when it ends. It keeps only descriptors 0–2 and
// starts with default signal dispositions and an empty signal mask. False when
// the program is not executable or could not be started.
[[nodiscard]] bool startProgram(const std::string& hostPath, const std::vector<std::string>& arguments);
// Starts the desktop's handler (xdg-open from $PATH) with `target` as its one
// argument: a host path or a URL. False when there is no handler.
[[nodiscard]] bool openWithDesktop(const std::string& target);

}  // namespace orv::plat
