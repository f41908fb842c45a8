// The camera dialog window: preview frames on a timer, the capture button, the recording's end.
#include "platform/controls/camera_dialog.h"

#include <memory>
#include <optional>

#include "platform/controls/dialog_look.h"
#include "platform/controls/message_box.h"
#include "platform/controls/modal_dialog.h"
#include "platform/controls/scripted_answers.h"
#include "platform/display/display.h"
#include "platform/display/virtual_keys.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

// Shows a camera preview in a modal window and turns it into a still or a recording. A timer
// drives it: each tick fetches the newest frame and, while recording, checks for the end of the
// stream or the time limit. The preview and the recording take turns in one pipeline pointer.
// Whatever ends the dialog goes through finish(), whose result runCameraDialog() returns. When
// dialogs are not on screen, a scripted answer takes the window's place.
constexpr Color kRecording{200, 32, 32};
constexpr uint32_t kFrameTimer = 1;
constexpr uint32_t kFrameMs = 66;

struct Layout {
  int fontHeight, padding;
  Rect caption, preview, capture, cancel;

  // Right and bottom edges are inclusive, hence the many ones added and taken away. With one pixel
  // per dip and a client 240 wide and 320 high, the cancel button spans 166 to 235 across and 294
  // to 315 down, and the capture button 92 to 161.
  Layout(const ScreenMetrics& metrics, Size client) {
    const auto dip = [&metrics](int dips) { return metrics.dip(dips); };
    fontHeight = dip(12);
    padding = dip(4);
    const int right = client.width - 1, bottom = client.height - 1;
    caption = {0, 0, right, dip(20) - 1};
    const int buttonTop = bottom - padding - dip(22) + 1;
    const int buttonWidth = dip(70);
    cancel = {right - padding - buttonWidth + 1, buttonTop, right - padding, bottom - padding};
    capture = {cancel.left - padding - buttonWidth, buttonTop, cancel.left - padding - 1, bottom - padding};
    // The largest 4:3 box between the caption and the buttons, centred.
    const Rect area{padding, caption.bottom + padding + 1, right - padding, buttonTop - padding - 1};
    // Width decides first: 232 gives a height of 174. If the area is only 100 high, height decides
    // instead and the width becomes 133.
    int width = area.width(), height = width * 3 / 4;
    if (height > area.height()) {
      height = area.height();
      width = height * 4 / 3;
    }
    const int left = area.left + (area.width() - width) / 2, top = area.top + (area.height() - height) / 2;
    preview = {left, top, left + width - 1, top + height - 1};
  }
};

class CameraDialogWindow final : public WindowProcedure {
 public:
  CameraDialogWindow(WindowSystem& windows, std::u16string_view title, const CaptureSettings& settings,
                     std::unique_ptr<CameraPipeline> preview)
      : windows_(windows), title_(title), settings_(settings), running_(std::move(preview)) {}

  bool written() const { return written_; }

  bool handle(Message& message) override {
    // Noted on every message, as layout(), the timer and repainting all need the window from the
    // first one on.
    window_ = message.window;
    switch (message.kind) {
      case MessageKind::Create:
        windows_.setTimer(window_, kFrameTimer, kFrameMs);
        return true;
      case MessageKind::Paint:
        paint(*message.dc);
        return true;
      case MessageKind::Timer:
        if (message.timerId == kFrameTimer) tick();
        return true;
      case MessageKind::PenDown: {
        // Computed afresh from the current client size, just as paint() does, so the areas that
        // react match what is drawn.
        const Layout at = layout();
        if (at.capture.contains(message.point)) press();
        if (at.cancel.contains(message.point)) finish(false);
        return true;
      }
      case MessageKind::KeyDown:
        if (message.key == kKeyReturn) press();
        if (message.key == kKeyEscape) finish(false);
        return true;
      case MessageKind::Close:
      case MessageKind::Destroy:
        finish(false);
        return true;
      default:
        return false;
    }
  }

 private:
  Layout layout() const {
    const Rect client = windows_.clientRect(window_);
    return Layout(windows_.metrics(), {client.right, client.bottom});
  }

  // The first outcome ends the loop and the pipeline.
  void finish(bool written) {
    // Close or Destroy can still arrive after an outcome; without this check they would turn a
    // written file into a cancelled one and post a second quit.
    if (ended_) return;
    ended_ = true;
    written_ = written;
    running_.reset();
    windows_.postQuit(0);
  }

  // The first press starts the capture, a second one only asks the recording to stop. The dialog
  // then stays open until tick() sees the stream finished.
  void press() {
    if (recording_) return running_->stop();  // the file is complete at the end of the stream
    running_.reset();                         // the device serves one pipeline at a time
    if (settings_.mode == CaptureMode::Still) return finish(captureToFile(settings_));
    // Works on a copy, so the settings the dialog was given stay as they were.
    CaptureSettings live = settings_;
    live.live = true;
    running_ = CameraPipeline::capture(live);
    if (!running_) return finish(false);
    recording_ = true;
    startedAt_ = windows_.display().now();
    windows_.invalidate(window_);
  }

  void tick() {
    // Ticks can still come once finish() has let the pipeline go.
    if (!running_) return;
    // Without a new frame the last one stays on screen.
    if (std::optional<Bitmap> frame = running_->latestFrame()) {
      frame_ = std::move(frame);
      windows_.invalidate(window_);
    }
    if (!recording_) return;
    // Checked before the time limit, so a stream that has ended is not stopped again. A failed one
    // counts as not written.
    if (running_->finished()) return finish(!running_->failed());
    // Zero seconds means no limit; 5 means stopping once 5000 ms have passed. Until the stream
    // finishes, each later tick calls stop() again.
    if (settings_.seconds > 0 && windows_.display().now() - startedAt_ >= uint64_t{1000} * settings_.seconds)
      running_->stop();
  }

  void paint(DeviceContext& dc) const {
    const Layout at = layout();
    const Rect client = windows_.clientRect(window_);
    const Rect all{0, 0, client.right - 1, client.bottom - 1};
    dc.fillRect(all, kWhite);
    dc.fillRect(at.caption, recording_ ? kRecording : kDialogCaption);
    dc.setFont({.family = "Tahoma", .height = at.fontHeight, .weight = 700});
    dc.setTextColor(kWhite);
    dc.drawText(at.padding, (at.caption.height() - at.fontHeight) / 2, title_, at.caption);
    dc.fillRect(at.preview, kBlack);
    if (frame_) dc.drawBitmap(*frame_, {0, 0, frame_->width() - 1, frame_->height() - 1}, at.preview);
    dc.setFont({.family = "Tahoma", .height = at.fontHeight});
    dc.setTextColor(kBlack);
    const bool video = settings_.mode != CaptureMode::Still;
    drawDialogButton(dc, at.capture, recording_ ? u"Stop" : video ? u"Record" : u"Capture");
    drawDialogButton(dc, at.cancel, u"Cancel");
    // Drawn last so that the frame lies over everything else, and without a brush so that it does
    // not fill the window.
    dc.setPen(Pen{kDialogFrame});
    dc.setBrush(std::nullopt);
    dc.rectangle(0, 0, all.right + 1, all.bottom + 1);
  }

  WindowSystem& windows_;
  std::u16string title_;
  CaptureSettings settings_;
  std::unique_ptr<CameraPipeline> running_;  // the preview, then the recording
  // Kept between ticks so that paint() can redraw it at any time.
  std::optional<Bitmap> frame_;
  WindowId window_ = kNoWindow;
  bool recording_ = false;
  uint64_t startedAt_ = 0;
  bool ended_ = false;
  bool written_ = false;
};

}  // namespace

bool runCameraDialog(WindowSystem& windows, std::u16string_view title, CaptureSettings settings) {
  if (!dialogsOnScreen(windows)) {
    const std::optional<std::string> word = takeScriptedAnswer();
    // Having no scripted answer also differs from the word, so it counts as a refusal.
    if (word != "capture") return false;
    settings.source = CameraSource::Test;
    settings.live = false;
    // Nobody can press Stop here, so an open-ended recording gets one second.
    if (settings.seconds == 0) settings.seconds = 1;
    return captureToFile(settings);
  }
  settings.source = cameraSource();
  const Rect area = windows.visibleDesktop();
  // Opened before the window, so that a missing camera brings up a message instead of an empty
  // dialog.
  std::unique_ptr<CameraPipeline> preview = CameraPipeline::preview(settings.source, 320, 240);
  if (!preview) {
    (void)showMessageBox("No camera was found.", "Camera", MessageButtons::Ok, MessageIcon::Warning);
    return false;
  }
  CameraDialogWindow procedure(windows, title, settings, std::move(preview));
  if (!runModalDialog(windows, procedure, {.rect = area, .title = std::u16string(title)})) return false;
  return procedure.written();
}

}  // namespace orv::plat
