// The steps of an events file: scripted input for headless runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display.h"

namespace orv::plat {

// One step: an input event, or a wait of virtual time (`tap` gives two steps).
struct HeadlessStep {
  std::optional<InputEvent> event;
  uint64_t waitMs = 0;
};

struct EventScript {
  std::vector<HeadlessStep> steps;
  std::string error;  // "FILE:LINE: what is wrong" for the first bad line; empty when all were understood
};

// The steps of an events file's text, one a line: `tap X Y`, `down X Y`,
// `move X Y`, `up X Y`, `key NAME`, `text STRING`, `wait MS`,
// `screenshot FILE`, `close`; blank lines and `#` comments are skipped.
// `fileName` names the file in errors.
EventScript parseEventScript(std::string_view text, std::string_view fileName);
// Reads and parses an events file (host path).
EventScript readEventScript(const std::string& hostPath);

}  // namespace orv::plat
