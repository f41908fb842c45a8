// The prompt's lines: edited with history on a terminal, read plainly from a pipe.
#pragma once

#include <optional>
#include <string>

namespace orv::host {

class PromptInput {
 public:
  // On a terminal the history is loaded from `historyFile` (when not empty).
  explicit PromptInput(std::string historyFile);
  ~PromptInput();  // saves the history
  PromptInput(const PromptInput&) = delete;
  PromptInput& operator=(const PromptInput&) = delete;

  // The next line without its end, or none at the end of input (Ctrl+D). The
  // prompt is shown only on a terminal.
  std::optional<std::string> readLine(const char* prompt);
  // Keeps a finished entry in the history.
  void remember(const std::string& entry);

 private:
  bool terminal_;
  std::string historyFile_;
};

// $XDG_STATE_HOME/orvane/history (the folder is made when missing); empty
// when there is no state folder.
std::string defaultHistoryFile();

}  // namespace orv::host
