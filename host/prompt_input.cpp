// Line editing and history through libedit's readline interface.
#include "host/prompt_input.h"

#include <editline/readline.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/process/user_folders.h"

namespace orv::host {
namespace {
// Feeds the prompt from one of two sources, fixed at construction by whether standard input is a
// terminal. On a terminal, lines come from readline and history is loaded at the start and written
// back on destruction; otherwise std::getline reads them and the history stays untouched.
constexpr int kHistoryLimit = 1000;
}

PromptInput::PromptInput(std::string historyFile)
    : terminal_(isatty(STDIN_FILENO) == 1), historyFile_(std::move(historyFile)) {
  if (!terminal_) return;
  using_history();
  stifle_history(kHistoryLimit);
  if (!historyFile_.empty()) read_history(historyFile_.c_str());
}

PromptInput::~PromptInput() {
  if (terminal_ && !historyFile_.empty()) write_history(historyFile_.c_str());
}

std::optional<std::string> PromptInput::readLine(const char* prompt) {
  if (!terminal_) {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    return line;
  }
  char* line = readline(prompt);
  if (line == nullptr) return std::nullopt;
  std::string text(line);
  // readline hands over a malloc'd buffer, so it is released with free once copied.
  std::free(line);
  return text;
}

void PromptInput::remember(const std::string& entry) {
  // Entries of only spaces and tabs are not kept.
  if (terminal_ && entry.find_first_not_of(" \t") != std::string::npos) add_history(entry.c_str());
}

std::string defaultHistoryFile() {
  const std::string state = plat::userFolder(plat::UserFolder::State);
  if (state.empty()) return {};
  std::error_code error;
  // With the error code a failure does not throw, and the path is returned even so.
  std::filesystem::create_directories(state + "/orvane", error);
  return state + "/orvane/history";
}

}  // namespace orv::host
