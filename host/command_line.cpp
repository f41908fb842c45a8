// Parsing the command line against the one table of options.
#include "host/command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace orv::host {
namespace {

// Turns the argument list into a CommandLine through one table, kOptions, which both parsing and
// the help text read. parseCommandLine walks the arguments once, finds each option's entry, takes
// a value if the entry names one, and calls the entry's apply function, which checks the value and
// stores it. The first failure ends the walk with a usageError. An argument that is not an option
// becomes the script, at most once. A repeated option overwrites what the earlier one stored.
struct Option {
  std::string_view name;
  std::string_view valueName;  // empty for options without a value
  std::string_view help;
  // False when the value is not one the option takes.
  bool (*apply)(CommandLine& commandLine, std::string_view value);
};

// A whole decimal number from 1 to `limit`, the entire text.
std::optional<int> count(std::string_view text, int limit) {
  // from_chars stops at the first character that does not fit, so the end check is what rejects
  // "96dpi". It also takes no leading space or plus sign, and reports a number too large for int
  // as an error.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > limit)
    return std::nullopt;
  return value;
}

constexpr int kScreenLimit = 4096;  // pixels a side
constexpr int kDpiLimit = 960;
constexpr int kZoomLimit = 16;

// For "640x480" the x is at 3, giving "640" and "480". Since count wants the entire text to be a
// number, "x480", "640x" and "640x480x2" all fail, and the screen keeps its former size unless
// both sides are valid.
bool setScreen(CommandLine& commandLine, std::string_view value) {
  const size_t x = value.find('x');
  if (x == std::string_view::npos) return false;
  const std::optional<int> width = count(value.substr(0, x), kScreenLimit);
  const std::optional<int> height = count(value.substr(x + 1), kScreenLimit);
  if (!width || !height) return false;
  commandLine.screen = {*width, *height};
  return true;
}

// Empty words between commas are kept: "yes,,no" gives three words and "yes," gives two, the last
// one empty. Only a wholly empty list gives none. Spaces are not trimmed.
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

bool setPrompt(CommandLine& commandLine, std::string_view) {
  commandLine.prompt = true;
  return true;
}

// The order here is the order in the help text. An empty valueName makes the parser refuse a
// value, and any other makes it demand one, so it must match what apply expects. The lambdas
// capture nothing, which lets them convert to the plain function pointer.
constexpr Option kOptions[] = {
    {"--headless", "", "run without a display; message boxes print their text",
     [](CommandLine& commandLine, std::string_view) {
       commandLine.headless = true;
       return true;
     }},
    {"--answer", "WORD,WORD,...", "the answers that message boxes and dialogs give, in order",
     [](CommandLine& commandLine, std::string_view value) {
       commandLine.answers = splitWords(value);
       return true;
     }},
    {"--events", "FILE", "headless: play the input steps of FILE when the script is idle",
     [](CommandLine& commandLine, std::string_view value) {
       // The field is set before the emptiness check; that does no harm, because returning false
       // makes the whole parse end in a usage error.
       commandLine.events = std::string(value);
       return !value.empty();
     }},
    {"--screenshot", "FILE.png", "headless: write the screen to FILE.png when the steps are used up",
     [](CommandLine& commandLine, std::string_view value) {
       commandLine.screenshot = std::string(value);
       return !value.empty();
     }},
    {"--screen", "WxH", "the screen's width and height in pixels (default 240x320)", setScreen},
    {"--dpi", "N", "the screen's resolution in dots per inch (default 96)",
     [](CommandLine& commandLine, std::string_view value) {
       // A rejected value leaves the default in place here, whereas --zoom below stores the empty
       // result directly, since none is a meaningful value for it.
       const std::optional<int> dpi = count(value, kDpiLimit);
       if (dpi) commandLine.dpi = *dpi;
       return dpi.has_value();
     }},
    {"--zoom", "N", "magnify the screen N times (default: the most that fits the desktop)",
     [](CommandLine& commandLine, std::string_view value) {
       commandLine.zoom = count(value, kZoomLimit);
       return commandLine.zoom.has_value();
     }},
    {"--root", "DIR", "the folder that absolute device paths lie under (default /)",
     [](CommandLine& commandLine, std::string_view value) {
       commandLine.root = std::string(value);
       return true;
     }},
    {"--registry", "FILE", "the registry file (default registry.txt in the configuration folder)",
     [](CommandLine& commandLine, std::string_view value) {
       commandLine.registry = std::string(value);
       return true;
     }},
    {"--contacts", "DIR", "the contacts' folder of vCard files (default $XDG_DATA_HOME/orvane/contacts)",
     [](CommandLine& commandLine, std::string_view value) {
       commandLine.contacts = std::string(value);
       return !value.empty();
     }},
    {"--camera", "test", "the camera shows a generated test picture and tone instead of a device",
     [](CommandLine& commandLine, std::string_view value) {
       commandLine.cameraTest = value == "test";
       return commandLine.cameraTest;
     }},
    {"--today", "", "make the screen a Today screen for the script's Today items",
     [](CommandLine& commandLine, std::string_view) {
       commandLine.today = true;
       return true;
     }},
    {"--audio-out", "FILE.wav", "write the mixers' sound to FILE.wav instead of the sound card",
     [](CommandLine& commandLine, std::string_view value) {
       commandLine.audioOut = std::string(value);
       return !value.empty();
     }},
    {"--check", "", "compile the script and report its first error, without running it",
     [](CommandLine& commandLine, std::string_view) {
       commandLine.check = true;
       return true;
     }},
    {"--list", "", "compile the script and print its code with the source lines, without running it",
     [](CommandLine& commandLine, std::string_view) {
       commandLine.list = true;
       return true;
     }},
    {"--repl", "", "an interactive prompt: entries run as they are typed, expressions print their value",
     setPrompt},
    {"-i", "", "the same as --repl", setPrompt},
    {"--edit", "", "open the built-in editor on SCRIPT, or on defaultide.ovc beside the program",
     [](CommandLine& commandLine, std::string_view) {
       commandLine.edit = true;
       return true;
     }},
    {"--version", "", "print the version and exit",
     [](CommandLine& commandLine, std::string_view) {
       // This only records the request and parsing goes on, so a later bad argument still gives a
       // usage error, and of --version and --help the last one wins.
       commandLine.request = Request::Version;
       return true;
     }},
    {"--help", "", "print this summary and exit",
     [](CommandLine& commandLine, std::string_view) {
       commandLine.request = Request::Help;
       return true;
     }},
};

// Names must match in full, with no abbreviations. The result points into the static table, or is
// null for an unknown name.
const Option* findOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// A lone "-" and an empty argument count as script names. A script whose name starts with a dash
// has to be written with a path, such as "./-a.ovc".
bool isOption(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-';
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  CommandLine& commandLine = parsed.commandLine;
  // Returns a copy of the result so far, so options applied before the error are still set in it;
  // usageError is what tells the caller that parsing failed.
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
    // Splits at the first equals sign, so a value may contain more of them: "--root=a=b" gives
    // "--root" and "a=b". Without one, find returns npos and substr takes the whole argument as
    // the name.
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
      // The next argument is taken whatever it looks like, so "--root --list" sets the root to
      // "--list". Advancing i keeps the value from being read again as an option or script.
      value = arguments[++i];
    }
    if (!option->apply(commandLine, value)) {
      return fail("option " + std::string(name) + " needs " + std::string(option->valueName) + ", not \"" +
                  std::string(value) + "\"");
    }
  }
  return parsed;
}

std::string usageText() {
  std::string text =
      "Usage: orvane [options] [SCRIPT]\n"
      "Runs SCRIPT, or default.ovc beside the program when no script is given;\n"
      "without either, or with --edit, the built-in editor opens.\n\n"
      "Options:\n";
  for (const Option& option : kOptions) {
    std::string left = "  " + std::string(option.name);
    if (!option.valueName.empty()) left += " " + std::string(option.valueName);
    // Pads the left column to 28 characters, but leaves at least two spaces before the help: "
    // --dpi N" grows from 9 to 28, while a left part of 27 would become 29.
    left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
    text += left + std::string(option.help) + "\n";
  }
  return text;
}

}  // namespace orv::host
