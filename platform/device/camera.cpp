// Camera pipelines: the sources, the JPEG and WebM branches, the preview's
// frames, and the bus that tells when a file is complete.
#include "platform/device/camera.h"

#include <cairo.h>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <cstring>

namespace orv::plat {
namespace {

constexpr int kFramesPerSecond = 15;
constexpr int kSamplesPerBuffer = 4410;  // 0.1 s of sound at 44100 Hz

// One setting for the whole process. It is read only through cameraSource(); the pipelines take
// their source from their arguments.
CameraSource& sourceSetting() {
  static CameraSource source = CameraSource::Device;
  return source;
}

bool gstreamerReady() {
  // The static makes the initialisation run once. A failure is remembered too, and every later
  // launch() then returns null.
  static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
  return ready;
}

std::string videoSource(CameraSource from, bool live, int frames) {
  if (from == CameraSource::Device) return "v4l2src ! videorate ! videoconvert";
  std::string source = "videotestsrc pattern=smpte is-live=" + std::string(live ? "true" : "false");
  // With 0 frames the test source has no end of its own and runs until it is told to stop.
  if (frames > 0) source += " num-buffers=" + std::to_string(frames);
  return source + " ! video/x-raw,framerate=" + std::to_string(kFramesPerSecond) + "/1 ! videoconvert";
}

std::string audioSource(CameraSource from, bool live, int buffers) {
  if (from == CameraSource::Device) return "autoaudiosrc";
  std::string source = "audiotestsrc wave=sine is-live=" + std::string(live ? "true" : "false") +
                       " samplesperbuffer=" + std::to_string(kSamplesPerBuffer);
  // The same rule as for the picture: 0 buffers means sound without an end.
  if (buffers > 0) source += " num-buffers=" + std::to_string(buffers);
  return source;
}

// The text begins with the link sign, so it can be appended directly to a source. A format is
// fixed only where the pixels are read as raw bytes; otherwise the elements agree on one
// themselves.
std::string scaledTo(int width, int height, const char* format = nullptr) {
  std::string caps =
      " ! videoscale ! video/x-raw,width=" + std::to_string(width) + ",height=" + std::to_string(height);
  if (format) caps += std::string(",format=") + format;
  return caps;
}

// The location as a quoted pipeline value: quotes and backslashes escaped.
std::string quoted(const std::string& text) {
  std::string value = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') value += '\\';
    value += c;
  }
  return value + "\"";
}

// The sink keeps one frame and drops it when a newer one arrives, so a slow reader sees the
// present picture and never holds up the pipeline. latestFrame() finds the element by its name,
// "frames".
constexpr const char* kFrameSink = "appsink name=frames max-buffers=1 drop=true sync=false";

std::string pipelineText(const CaptureSettings& settings) {
  const std::string file = " ! filesink location=" + quoted(settings.hostPath);
  if (settings.mode == CaptureMode::Still) {
    // One frame and then end of stream, so the test picture's still completes without stop().
    return videoSource(settings.source, false, 1) + scaledTo(settings.width, settings.height) +
           " ! jpegenc quality=" + std::to_string(settings.quality) + file;
  }
  // A live source runs until stopped; a generated one makes exactly the frames of its length.
  const int seconds = settings.live ? 0 : settings.seconds;
  // The tee feeds the file branch and, when live, the preview branch. Each has a queue and so its
  // own thread, which the tee needs to keep one branch from blocking the other. Five seconds of
  // test video are 5 * 15 = 75 frames.
  std::string text = videoSource(settings.source, settings.live, seconds * kFramesPerSecond) +
                     scaledTo(settings.width, settings.height) + " ! tee name=split split. ! queue ! vp8enc" +
                     " deadline=1 ! queue ! webmmux name=mux" + file;
  if (settings.live)
    text += " split. ! queue ! videoconvert ! video/x-raw,format=BGRx ! " + std::string(kFrameSink);
  if (settings.mode == CaptureMode::VideoWithSound) {
    // Sound joins the picture in the muxer by its name. Five seconds give 5 * 44100 / 4410 = 50
    // buffers of 0.1 s, so both streams end together.
    text += " " + audioSource(settings.source, settings.live, seconds * 44100 / kSamplesPerBuffer) +
            " ! audioconvert ! audioresample ! vorbisenc ! queue ! mux.";
  }
  return text;
}

Bitmap bitmapOfFrame(const uint8_t* pixels, int width, int height) {
  Bitmap frame(width, height);
  cairo_surface_t* surface = frame.surface();
  // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards, or
  // it may go on using what it had cached.
  cairo_surface_flush(surface);
  uint8_t* target = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = target + static_cast<ptrdiff_t>(y) * stride;
    // Source rows are packed at 4 bytes a pixel, while cairo's rows may be padded to its stride,
    // so each row is copied by itself.
    std::memcpy(row, pixels + static_cast<ptrdiff_t>(y) * width * 4, static_cast<size_t>(width) * 4);
    for (int x = 0; x < width; ++x) row[x * 4 + 3] = 0xFF;
  }
  cairo_surface_mark_dirty(surface);
  return frame;
}

GstElement* launch(const std::string& text) {
  if (!gstreamerReady()) return nullptr;
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(text.c_str(), &error);
  // The parser can report an error and still return a partly built pipeline; that counts as a
  // failure, and both are released.
  if (error) {
    g_error_free(error);
    if (pipeline) gst_object_unref(pipeline);
    return nullptr;
  }
  if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    // An element must be back in the NULL state before its last reference goes, even when the
    // start failed halfway.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return nullptr;
  }
  return pipeline;
}

}  // namespace

void setCameraSource(CameraSource source) {
  sourceSetting() = source;
}

CameraSource cameraSource() {
  return sourceSetting();
}

// Takes over the caller's reference to the pipeline. The lookup adds a reference of its own, or
// gives null for a still or a capture that is not live, and latestFrame() then has nothing to
// return.
CameraPipeline::CameraPipeline(GstElement* pipeline)
    : pipeline_(pipeline), frames_(gst_bin_get_by_name(GST_BIN(pipeline), "frames")) {}

CameraPipeline::~CameraPipeline() {
  if (frames_) gst_object_unref(frames_);
  // This halts the pipeline at once without an end of stream. A video whose file must be complete
  // needs stop() and then a true finished() before the object goes.
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  gst_object_unref(pipeline_);
}

std::unique_ptr<CameraPipeline> CameraPipeline::preview(CameraSource source, int width, int height) {
  GstElement* pipeline =
      launch(videoSource(source, true, 0) + scaledTo(width, height, "BGRx") + " ! " + kFrameSink);
  if (!pipeline) return nullptr;
  return std::unique_ptr<CameraPipeline>(new CameraPipeline(pipeline));
}

std::unique_ptr<CameraPipeline> CameraPipeline::capture(const CaptureSettings& settings) {
  GstElement* pipeline = launch(pipelineText(settings));
  if (!pipeline) return nullptr;
  return std::unique_ptr<CameraPipeline>(new CameraPipeline(pipeline));
}

// BGRx frames are the bytes of cairo's 32-bit pixels on a little-endian machine; the x byte becomes opaque.
std::optional<Bitmap> CameraPipeline::latestFrame() {
  if (!frames_) return std::nullopt;
  // A timeout of 0 makes this return at once, so a caller can ask from a timer without stalling.
  GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(frames_), 0);
  if (!sample) return std::nullopt;
  std::optional<Bitmap> frame;
  const GstStructure* caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
  int width = 0, height = 0;
  GstMapInfo map;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  if (gst_structure_get_int(caps, "width", &width) && gst_structure_get_int(caps, "height", &height) &&
      width > 0 && height > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    // A buffer smaller than its caps promise gives no frame instead of a read past its end; 640 ×
    // 480 needs 1228800 bytes. The cast comes first so that the product is not computed in int.
    if (map.size >= static_cast<size_t>(width) * height * 4) frame = bitmapOfFrame(map.data, width, height);
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
  return frame;
}

void CameraPipeline::stop() {
  // The event only starts the ending: the encoders and the muxer still have to write what they
  // hold. The file is complete when finished() says so.
  gst_element_send_event(pipeline_, gst_event_new_eos());
}

bool CameraPipeline::finished() {
  return poll(false);
}

bool CameraPipeline::waitUntilFinished() {
  // poll() is also true after an error, so failed_ has to be looked at as well.
  return poll(true) && !failed_;
}

// End of stream means every branch has written all it had; an error ends the capture too.
bool CameraPipeline::poll(bool wait) {
  // The message that ends the capture is taken off the bus when it is read. Without this memory, a
  // second wait would block for a message that has already gone.
  if (done_) return true;
  GstBus* bus = gst_element_get_bus(pipeline_);
  GstMessage* message = gst_bus_timed_pop_filtered(
      bus, wait ? GST_CLOCK_TIME_NONE : 0, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  gst_object_unref(bus);
  if (!message) return false;
  failed_ = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR;
  done_ = true;
  gst_message_unref(message);
  return true;
}

bool captureToFile(const CaptureSettings& settings) {
  std::unique_ptr<CameraPipeline> pipeline = CameraPipeline::capture(settings);
  // Blocks without a time limit, so the settings must describe a capture that ends by itself, such
  // as a test still or a test video of a given length.
  return pipeline && pipeline->waitUntilFinished();
}

}  // namespace orv::plat
