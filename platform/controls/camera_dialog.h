// The camera dialog: a live preview and a button that takes the picture or
// records the video; headless, the next scripted answer.
#pragma once

#include <string>

#include "platform/device/camera.h"

namespace orv::plat {

class WindowSystem;

// On a screen: the preview of the chosen source (cameraSource()) with Capture
// (Record and Stop for videos) and Cancel; a video ends at `seconds` (0: at
// Stop). Without a camera it says so. Headless: the test source, and the next
// answer word `capture` writes a still or `seconds` of video (1 when 0);
// `cancel`, any other word or none writes nothing. True when the file was written.
bool runCameraDialog(WindowSystem& windows, std::u16string_view title, CaptureSettings settings);

}  // namespace orv::plat
