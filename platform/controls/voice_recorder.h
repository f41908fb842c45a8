// The voice recorder control: Record, Stop and Play buttons in a child window,
// recording 16-bit mono 44100 Hz WAVE files from the capture device.
#pragma once

#include <string>

#include "platform/gfx/geometry.h"
#include "platform/wm/message.h"

namespace orv::plat {

class WindowSystem;

struct VoiceRecorderOptions {
  Point position{};          // the control's top-left corner in the parent's client pixels
  bool recordButton = true;  // false: Stop and Play only
  bool playNow = false;      // play the file as soon as the control is made
  std::string hostPath{};    // the file recorded and played
};

// Makes the control as a child of `parent`: buttons of 24 × 24 DIPs side by side in the order Record,
// Stop, Play. False when no window could be made.
bool createVoiceRecorder(WindowSystem& windows, WindowId parent, const VoiceRecorderOptions& options);

}  // namespace orv::plat
