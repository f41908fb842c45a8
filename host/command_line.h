// The options and the script that the command line names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"

namespace orv::host {

enum class Request { Run, Version, Help };

struct CommandLine {
  Request request = Request::Run;
  bool headless = false;
  bool check = false;                     // compile only, run nothing
  bool list = false;                      // compile and print the code, run nothing
  bool prompt = false;                    // the interactive prompt instead of a script
  bool edit = false;                      // open the built-in editor on SCRIPT (or its own file)
  std::vector<std::string> answers;       // the scripted answers of message boxes
  std::optional<std::string> events;      // the file of scripted input steps (headless)
  std::optional<std::string> screenshot;  // the PNG written when the steps are used up (headless)
  plat::Size screen{240, 320};            // the handheld's screen in pixels
  int dpi = 96;
  std::optional<int> zoom;              // the desktop window's magnification; none: the largest that fits
  std::optional<std::string> root;      // the host folder that absolute device paths lie under
  std::optional<std::string> registry;  // the registry file
  std::optional<std::string> contacts;  // the folder of vCard files
  bool cameraTest = false;              // the camera shows the generated test picture
  bool today = false;                   // the screen is a Today screen that the script's items go on
  std::optional<std::string> audioOut;  // the WAV file that the mixers' sound goes to
  std::optional<std::string> script;    // as the user wrote it; none means the start script
};

struct ParsedCommandLine {
  CommandLine commandLine;
  std::string usageError;  // empty when the arguments were understood
};

// Parses the arguments after the program name. Options take their value as the
// next argument or after `=`.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);
// The summary of the options that --help prints.
std::string usageText();

}  // namespace orv::host
