// The voice recorder control's buttons, its recording through the capture device and its playing.
#include "platform/controls/voice_recorder.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/audio/sound_player.h"
#include "platform/audio/wav_recording.h"
#include "platform/audio/wave_capture.h"
#include "platform/controls/dialog_look.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

constexpr int kButtonDips = 24;
constexpr Color kRecordRed{200, 32, 32};
constexpr Color kPlayGreen{0, 140, 60};

enum class Button { Record, Stop, Play };

// Either records or plays, never both: record() and play() each begin with stop(). The same file
// path serves both, so Play gives back what was last recorded.
class VoiceRecorderControl final : public WindowProcedure {
 public:
  VoiceRecorderControl(WindowSystem& windows, const VoiceRecorderOptions& options)
      : windows_(windows), path_(options.hostPath) {
    // The position in this list is the button's place on the control. Painting, hit testing and
    // the window's width all go by it, so leaving out Record moves Stop and Play to the left.
    if (options.recordButton) buttons_.push_back(Button::Record);
    buttons_.insert(buttons_.end(), {Button::Stop, Button::Play});
  }
  ~VoiceRecorderControl() override { stop(); }

  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  WindowId window() const { return window_; }
  void play() {
    // Ends a running recording first, so that its writer is gone before the file is read back.
    stop();
    std::ifstream file(path_, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that is missing or cannot be opened gives no bytes, and then nothing plays.
    if (!bytes.empty()) playing_ = playSound(bytes);
  }

  bool handle(Message& message) override {
    // The control learns its window from the messages it receives; press() needs the id for
    // repainting, and the list of controls uses it to tell which windows are gone.
    window_ = message.window;
    switch (message.kind) {
      case MessageKind::Paint:
        paint(*message.dc);
        return true;
      case MessageKind::PenDown:
        // With buttons 24 pixels wide, x = 50 gives index 2, the third button. The upper bound
        // keeps a pen position past the last button from reading beyond the list.
        if (const int index = message.point.x / side(); index >= 0 && index < buttonCount())
          press(buttons_[index]);
        return true;
      case MessageKind::Destroy:
        stop();
        return true;
      default:
        return false;
    }
  }

 private:
  int side() const { return windows_.metrics().dip(kButtonDips); }

  void press(Button button) {
    switch (button) {
      case Button::Record:
        record();
        break;
      case Button::Stop:
        stop();
        break;
      case Button::Play:
        play();
        break;
    }
    // Any press can change which button is drawn as active, also the one that was active before.
    windows_.invalidate(window_);
  }

  void record() {
    stop();
    std::string error;
    recording_ = WavRecording::create(path_, error);
    if (recording_) capture_ = WaveCapture::open(*recording_);
    // stop() has emptied capture_, so it is null here when either step failed. A file opened
    // without a capture to feed it is let go again.
    if (!capture_) recording_.reset();
  }

  // The capture goes before the file it writes to.
  void stop() {
    capture_.reset();
    recording_.reset();
    // Only a sound started by this control is stopped; another control's playing goes on when this
    // one is merely closed.
    if (playing_) stopSound();
    playing_ = false;
  }

  void paint(DeviceContext& dc) const {
    const int side = this->side();
    for (int i = 0; i < buttonCount(); ++i) {
      // The right and bottom pixels belong to the face: at a side of 24 the second button covers
      // 24 to 47, and its glyph, inset by 6, covers 30 to 41.
      const Rect face{i * side, 0, (i + 1) * side - 1, side - 1};
      const bool active =
          (buttons_[i] == Button::Record && capture_) || (buttons_[i] == Button::Play && playing_);
      drawFramedBox(dc, face, active ? kDialogCaption : kButtonFace);
      const int inset = side / 4;
      const Rect glyph{face.left + inset, face.top + inset, face.right - inset, face.bottom - inset};
      dc.setPen(std::nullopt);
      switch (buttons_[i]) {
        case Button::Record:
          dc.setBrush(kRecordRed);
          // The glyph's right and bottom are its last pixels, so one is added to reach the outer
          // edges; the triangle below does the same.
          dc.ellipse(glyph.left, glyph.top, glyph.right + 1, glyph.bottom + 1);
          break;
        case Button::Stop:
          dc.fillRect(glyph, kBlack);
          break;
        case Button::Play: {
          dc.setBrush(kPlayGreen);
          const Point triangle[] = {{glyph.left, glyph.top},
                                    {glyph.right + 1, (glyph.top + glyph.bottom + 1) / 2},
                                    {glyph.left, glyph.bottom + 1}};
          dc.polygon(triangle);
          break;
        }
      }
    }
  }

  WindowSystem& windows_;
  std::string path_;
  std::vector<Button> buttons_;
  WindowId window_ = kNoWindow;
  std::unique_ptr<WavRecording> recording_;
  std::unique_ptr<WaveCapture> capture_;
  bool playing_ = false;
};

// The controls live as long as their windows; those whose windows went are dropped when the next comes.
std::vector<std::unique_ptr<VoiceRecorderControl>>& controls() {
  static std::vector<std::unique_ptr<VoiceRecorderControl>> live;
  return live;
}

}  // namespace

bool createVoiceRecorder(WindowSystem& windows, WindowId parent, const VoiceRecorderOptions& options) {
  auto& live = controls();
  // Controls are dropped here and not in their Destroy handling, since that would delete the
  // object while its own handle() is still running.
  std::erase_if(live, [&windows](const auto& control) { return !windows.exists(control->window()); });
  auto control = std::make_unique<VoiceRecorderControl>(windows, options);
  const int side = windows.metrics().dip(kButtonDips);
  const Point at = options.position;
  // Three buttons of 24 pixels make a width of 72, from at.x to at.x + 71.
  const Rect rect{at.x, at.y, at.x + side * control->buttonCount() - 1, at.y + side - 1};
  // The window holds a plain pointer to the control. Moving the unique_ptr into the list later
  // leaves the object at the same address; on failure the control is simply deleted on return.
  if (windows.createWindow(control.get(), {.owner = parent, .child = true, .rect = rect}) == kNoWindow)
    return false;
  if (options.playNow) control->play();
  live.push_back(std::move(control));
  return true;
}

}  // namespace orv::plat
