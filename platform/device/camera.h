// The camera on GStreamer: a live preview of the first video device (or of
// the generated test picture), stills as JPEG and videos as WebM (VP8, with
// Vorbis sound when asked).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/bitmap.h"

typedef struct _GstElement GstElement;

namespace orv::plat {

enum class CameraSource { Device, Test };  // Test: the generated test picture and test tone (--camera test)
enum class CaptureMode { Still, Video, VideoWithSound };

// The source that dialogs on a screen use (--camera test); headless runs always use the test source.
void setCameraSource(CameraSource source);
CameraSource cameraSource();

struct CaptureSettings {
  CameraSource source = CameraSource::Test;
  CaptureMode mode = CaptureMode::Still;
  int width = 640, height = 480;
  int quality = 85;  // JPEG, 0–100
  int seconds = 0;   // video: the length; 0 on a live source: until stopped
  std::string hostPath{};
  // Live: the source runs in real time (on a screen); otherwise a test source makes its frames as fast as
  // the encoders take them, so a capture of N seconds takes no N seconds.
  bool live = false;
};

// A running pipeline; stops when it goes.
class CameraPipeline {
 public:
  // The live preview: frames of width × height for latestFrame.
  static std::unique_ptr<CameraPipeline> preview(CameraSource source, int width, int height);
  // Writes the capture to its file; a live video also feeds latestFrame until it ends.
  static std::unique_ptr<CameraPipeline> capture(const CaptureSettings& settings);
  ~CameraPipeline();
  CameraPipeline(const CameraPipeline&) = delete;
  CameraPipeline& operator=(const CameraPipeline&) = delete;

  // The newest frame since the last call; none when there is no new one.
  std::optional<Bitmap> latestFrame();
  // Asks the sources to end, so that the file is completed.
  void stop();
  // True once the whole capture is written; false while it runs.
  bool finished();
  // Waits until the capture is written or has failed; true when written.
  bool waitUntilFinished();
  bool failed() const { return failed_; }

 private:
  explicit CameraPipeline(GstElement* pipeline);
  bool poll(bool wait);

  GstElement* pipeline_ = nullptr;
  GstElement* frames_ = nullptr;  // the appsink of frames, when there is one
  bool done_ = false;
  bool failed_ = false;
};

// Writes a still or a fixed-length video without showing anything; true when the file was written.
bool captureToFile(const CaptureSettings& settings);

}  // namespace orv::plat
