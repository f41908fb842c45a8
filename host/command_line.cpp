// Parsing the command line against the one table of options.
#include "host/command_line.h"

#include <algorithm>
#include <string_view>

namespace orv::host {
namespace {

struct Option {
  std::string_view name;
  std::string_view valueName;  // empty for options without a value
  std::string_view help;
  void (*apply)(CommandLine& commandLine, std::string_view value);
};

std::vector<std::string> splitWords(std::string_view list) {
  std::vector<std::string> words;
  if (list.empty()) return words;
  size_t start = 0;
  for (size_t comma; (comma = list.find(',', start)) != std::string_view::npos; start = comma + 1) {
    words.emplace_back(list.substr(start, comma - start));
  }
  words.emplace_back(list.substr(start));
  return words;
}

constexpr Option kOptions[] = {
    {"--headless", "", "run without a display; message boxes print their text",
     [](CommandLine& commandLine, std::string_view) { commandLine.headless = true; }},
    {"--answer", "WORD,WORD,...", "the answers that message boxes give, in order",
     [](CommandLine& commandLine, std::string_view value) { commandLine.answers = splitWords(value); }},
    {"--root", "DIR", "the folder that absolute device paths lie under (default /)",
     [](CommandLine& commandLine, std::string_view value) { commandLine.root = std::string(value); }},
    {"--registry", "FILE", "the registry file (default registry.txt in the configuration folder)",
     [](CommandLine& commandLine, std::string_view value) { commandLine.registry = std::string(value); }},
    {"--check", "", "compile the script and report its first error, without running it",
     [](CommandLine& commandLine, std::string_view) { commandLine.check = true; }},
    {"--version", "", "print the version and exit",
     [](CommandLine& commandLine, std::string_view) { commandLine.request = Request::Version; }},
    {"--help", "", "print this summary and exit",
     [](CommandLine& commandLine, std::string_view) { commandLine.request = Request::Help; }},
};

const Option* findOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

bool isOption(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-';
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  CommandLine& commandLine = parsed.commandLine;
  auto fail = [&parsed](std::string message) {
    parsed.usageError = std::move(message);
    return parsed;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!isOption(argument)) {
      if (commandLine.script) return fail("more than one script given: " + arguments[i]);
      commandLine.script = arguments[i];
      continue;
    }
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Option* option = findOption(name);
    if (!option) return fail("unknown option " + std::string(name));
    std::string_view value;
    if (equals != std::string_view::npos) {
      if (option->valueName.empty()) return fail("option " + std::string(name) + " takes no value");
      value = argument.substr(equals + 1);
    } else if (!option->valueName.empty()) {
      if (i + 1 == arguments.size()) return fail("option " + std::string(name) + " needs a value");
      value = arguments[++i];
    }
    option->apply(commandLine, value);
  }
  return parsed;
}

std::string usageText() {
  std::string text =
      "Usage: orvane [options] [SCRIPT]\n"
      "Runs SCRIPT, or default.ovc beside the program when no script is given.\n\n"
      "Options:\n";
  for (const Option& option : kOptions) {
    std::string left = "  " + std::string(option.name);
    if (!option.valueName.empty()) left += " " + std::string(option.valueName);
    left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
    text += left + std::string(option.help) + "\n";
  }
  return text;
}

}  // namespace orv::host
