// The start procedure: from the command line to the script's exit status.
#include "host/start.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "host/code_listing.h"
#include "host/command_line.h"
#include "host/editor.h"
#include "host/editor_file.h"
#include "host/error_report.h"
#include "host/libraries.h"
#include "host/prompt.h"
#include "host/screen_setup.h"
#include "host/script_file.h"
#include "host/today_run.h"
#include "platform/audio/wav_recording.h"
#include "platform/controls/message_box.h"
#include "platform/controls/scripted_answers.h"
#include "platform/device/camera.h"
#include "platform/device/contacts.h"
#include "platform/display/sdl.h"
#include "platform/fs/device_path.h"
#include "platform/fs/file.h"
#include "platform/process/self_path.h"
#include "platform/process/single_instance.h"
#include "platform/registry/registry.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"
#include "runtime/error.h"
#include "runtime/script_runner.h"

namespace orv::host {
namespace {

constexpr int kExitClean = 0;
constexpr int kExitScriptError = 1;
constexpr int kExitUsage = 2;

int usageError(const std::string& message) {
  std::fprintf(stderr, "orvane: %s\nTry 'orvane --help' for the options.\n", message.c_str());
  return kExitUsage;
}

// The one place that tells the user about an error left by the script: always
// on standard error, and with a desktop window in the "Orvane Error" box too.
void tellError(rt::Interpreter& interpreter, std::string_view scriptName, std::u16string_view text,
               ScreenMode mode) {
  const std::string line = describeError(interpreter, scriptName, text);
  std::fflush(stdout);  // what the script printed comes before its error
  std::fprintf(stderr, "%s\n", line.c_str());
  // The window opens for the box, unless the desktop turns out to have none to give.
  if (mode == ScreenMode::Desktop && plat::dialogsOnScreen(plat::WindowSystem::instance()))
    rt::ShowError(interpreter.errorRecord, interpreter);
}

// Runs (or with --check only compiles, with --list compiles and lists) a script's text on a fresh
// interpreter; `devicePath` is where it was read, `name` how messages call it.
int runText(const CommandLine& commandLine, const std::u16string& text, const std::string& devicePath,
            const std::string& name, ScreenMode mode) {
  std::unique_ptr<rt::Interpreter> interpreter = newInterpreter();
  interpreter->localeStore.scriptPath = plat::utf8ToUtf16(devicePath);
  if (commandLine.list) {
    std::vector<uint8_t> code;
    comp::LineTable lines;
    interpreter->compiler->compile(text, code, lines, comp::Mode::Statements);
    if (interpreter->errorRecord.ok())
      std::fputs(listProgram(*interpreter, code, lines, text, name).c_str(), stdout);
  } else if (commandLine.check) {
    rt::CompileOnly(*interpreter, text, u"");
  } else if (commandLine.today) {
    runOnTodayScreen(*interpreter, text);
  } else {
    rt::CompileAndRun(*interpreter, text);
  }
  if (interpreter->errorRecord.ok()) return kExitClean;
  tellError(*interpreter, name, text, mode);
  return kExitScriptError;
}

// The device root, the registry file and the contacts' folder that the options name.
void applyFolders(const CommandLine& commandLine) {
  if (commandLine.root) plat::setDeviceRoot(*commandLine.root);
  if (commandLine.registry) plat::setRegistryFile(hostPathOf(*commandLine.registry));
  if (commandLine.contacts) plat::setContactsFolder(hostPathOf(*commandLine.contacts));
}

// The folders, the sound recording and the camera that the options ask for, once the script has been
// read (its name is a host path); the text of a usage error, or empty.
std::string applyRunOptions(const CommandLine& commandLine) {
  applyFolders(commandLine);
  if (commandLine.audioOut) {
    std::string reason;
    std::unique_ptr<plat::WavRecording> recording = plat::WavRecording::create(*commandLine.audioOut, reason);
    if (!recording) return "cannot write the sound file " + reason;
    plat::setAudioRecording(std::move(recording));
  }
  if (commandLine.cameraTest) plat::setCameraSource(plat::CameraSource::Test);
  return "";
}

// The editor runs until its window closes, saving its text; runs of the script report in the editor.
int runEditor(const CommandLine& commandLine, EditorFile file, plat::EventScript events) {
  if (const std::string problem = applyRunOptions(commandLine); !problem.empty()) return usageError(problem);
  startScreen(commandLine, std::move(events));
  Editor editor(std::move(file));
  editor.run();
  return kExitClean;
}

// From the command line to the exit status.
int startRun(int argc, char** argv) {
  // A program started with an empty argument list has no name to skip.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParsedCommandLine parsed = parseCommandLine(arguments);
  if (!parsed.usageError.empty()) return usageError(parsed.usageError);
  const CommandLine& commandLine = parsed.commandLine;
  switch (commandLine.request) {
    case Request::Version:
      std::printf("orvane %s\n", ORV_VERSION);
      return kExitClean;
    case Request::Help:
      std::fputs(usageText().c_str(), stdout);
      return kExitClean;
    case Request::Run:
      break;
  }
  // With a display one copy runs per user: a second start brings the first forward and ends. Runs that
  // show no window (a compile check, a listing, the prompt) never take part.
  std::unique_ptr<plat::SingleInstance> instance;
  const bool showsWindow = !commandLine.check && !commandLine.list && !commandLine.prompt;
  if (showsWindow && desktopWanted(commandLine) &&
      plat::SingleInstance::claim(plat::SingleInstance::defaultSocketPath(), plat::SdlDisplay::requestRaise,
                                  instance) == plat::SingleInstance::Outcome::HandedOver) {
    return kExitClean;
  }
  plat::setScriptedAnswers(commandLine.answers);
  std::error_code error;
  if (commandLine.root && !std::filesystem::is_directory(*commandLine.root, error)) {
    return usageError("the device root " + *commandLine.root + " is not a folder");
  }
  plat::EventScript events = loadEventScript(commandLine);
  if (!events.error.empty()) {
    std::fprintf(stderr, "%s\n", events.error.c_str());
    return kExitUsage;
  }
  if (commandLine.prompt) {
    if (commandLine.script) return usageError("the prompt runs no script file: " + *commandLine.script);
    applyFolders(commandLine);
    CommandLine headless = commandLine;  // forms shown from the prompt run headless
    headless.headless = true;
    startScreen(headless, std::move(events));
    return runPrompt();
  }

  if (commandLine.edit)
    return runEditor(commandLine, chooseEditorFile(commandLine.script), std::move(events));
  // The script is read before the device root applies: its name is a host path.
  const std::string hostPath = commandLine.script ? hostPathOf(*commandLine.script)
                                                  : plat::toHostPath(plat::ExeRelativePath("default.ovc"));
  bool tooLarge = false;
  const std::optional<std::u16string> text = readScriptFile(plat::toDevicePath(hostPath), &tooLarge);
  if (!text) {
    if (!commandLine.script && !tooLarge) {
      return runEditor(commandLine, chooseEditorFile(std::nullopt), std::move(events));
    }
    const std::string shown = commandLine.script ? *commandLine.script : displayPath(hostPath);
    std::fprintf(stderr, "%s: cannot read script%s%s\n", shown.c_str(), tooLarge ? ": " : "",
                 tooLarge ? plat::kSourceFileTooLarge : "");
    return kExitUsage;
  }
  if (const std::string problem = applyRunOptions(commandLine); !problem.empty()) return usageError(problem);
  const std::string name = commandLine.script ? *commandLine.script : displayPath(hostPath);
  // A compile check or listing shows nothing, so it needs no screen.
  const ScreenMode mode = commandLine.check || commandLine.list ? ScreenMode::Headless
                                                                : startScreen(commandLine, std::move(events));
  return runText(commandLine, *text, plat::toDevicePath(hostPath), name, mode);
}

}  // namespace

// Memory running out outside any script (reading the command line, the script or the events file,
// starting the screen) ends the run with a message instead of an abort.
int start(int argc, char** argv) {
  try {
    return startRun(argc, argv);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  std::fflush(stdout);
  std::fputs("orvane: Out of memory\n", stderr);
  return kExitScriptError;
}

}  // namespace orv::host
