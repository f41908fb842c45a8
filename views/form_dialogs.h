// The form methods that open device dialogs: contacts and their pictures (shared with TTodayForm) and the
// camera.
#pragma once

#include "runtime/native.h"

namespace orv::views {

int ChooseContact(rt::Interpreter& interpreter);
int PoomBitmap(rt::Interpreter& interpreter);
int VoiceRecorder(rt::Interpreter& interpreter);
int CameraCapture(rt::Interpreter& interpreter);

}  // namespace orv::views
