// Form methods that open the device's dialogs: the contact picker, contact pictures, the voice recorder
// and the camera.
#include "views/form_dialogs.h"

#include <algorithm>
#include <cmath>

#include "lib/system/contact_pictures.h"
#include "platform/controls/camera_dialog.h"
#include "platform/controls/contact_picker.h"
#include "platform/controls/file_dialog.h"
#include "platform/controls/voice_recorder.h"
#include "platform/fs/device_path.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"
#include "runtime/root.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "views/dip.h"
#include "views/form_window.h"
#include "views/image_holder.h"
#include "views/property.h"

namespace orv::views {
namespace {

using rt::Interpreter;

// Pictures are made for the screen: a box larger than this many pixels a side is cut down to it.
constexpr int kLargestPicture = 4096;

void setMember(Interpreter& in, rt::ScriptTable* table, const char* name, const rt::Value& value) {
  rt::TableSet(table, rt::makeStr(rt::InternUtf8(in, name)), value);
}

// A DIP length read as an unsigned number, in pixels at the dpi.
int pictureSide(double dips, int dpi) {
  const double whole = std::trunc(dips);
  if (!(whole > 0)) return 0;
  return std::min(ToPixels(std::min(whole, double{kLargestPicture}), dpi), kLargestPicture);
}

// A text option counts only when it is a string.
std::optional<std::u16string> stringOption(Interpreter& in, rt::ScriptTable* options, const char* name) {
  if (!options) return std::nullopt;
  const rt::Value value = Property(in, options, name);
  if (value.type != rt::ValueType::Str) return std::nullopt;
  return std::u16string(value.str->view());
}

// A number option as the 16-bit unsigned value the capture request holds; 0 when absent.
int shortOption(Interpreter& in, rt::ScriptTable* options, const char* name) {
  if (!options) return 0;
  return static_cast<uint16_t>(NumberProperty(in, options, name).value_or(0));
}

struct QualityWord {
  std::u16string_view word;
  int jpegQuality;
};
// "low", "normal", "high"; anything else is the encoder's default.
constexpr QualityWord kQualities[] = {{u"low", 50}, {u"normal", 75}, {u"high", 95}};
constexpr int kDefaultQuality = 85;

plat::CaptureMode modeOf(const std::optional<std::u16string>& word) {
  if (word == u"video") return plat::CaptureMode::Video;
  if (word == u"video&audio") return plat::CaptureMode::VideoWithSound;
  return plat::CaptureMode::Still;
}

// Stills and videos come in this size unless both sides are given; sides are cut down to the largest.
constexpr plat::Size kCaptureSize{640, 480};
constexpr int kLargestCaptureSide = 4096;

// The captured file's path in device form: initialDir (the script's folder by
// default) joined with `file` by one backslash; none when cancelled or failed.
std::optional<std::u16string> capture(Interpreter& in, const rt::Value& options) {
  rt::ScriptTable* table = options.isTable() ? options.table : nullptr;
  const rt::Root keep(in, options);
  plat::CaptureSettings settings{.mode = modeOf(stringOption(in, table, "mode"))};
  const bool still = settings.mode == plat::CaptureMode::Still;
  const int width = shortOption(in, table, "width"), height = shortOption(in, table, "height");
  if (width > 0 && height > 0) {
    settings.width = std::min(width, kLargestCaptureSide);
    settings.height = std::min(height, kLargestCaptureSide);
  } else {
    settings.width = kCaptureSize.width;
    settings.height = kCaptureSize.height;
  }
  settings.seconds = shortOption(in, table, "timeLimit");
  settings.quality = kDefaultQuality;
  const auto quality = stringOption(in, table, "quality");
  for (const QualityWord& word : kQualities) {
    if (quality == word.word) settings.quality = word.jpegQuality;
  }
  std::u16string folder;
  if (auto initialDir = stringOption(in, table, "initialDir")) {
    folder = std::move(*initialDir);
  } else {
    const std::u16string_view script = in.localeStore.scriptPath;
    folder = script.substr(0, script.rfind(u'\\') + 1);  // npos + 1: no folder
  }
  const std::u16string file =
      stringOption(in, table, "file").value_or(still ? u"picture.jpg" : u"video.webm");
  const std::u16string title = stringOption(in, table, "title").value_or(u"Camera");
  if (!in.errorRecord.ok()) return std::nullopt;
  const std::u16string path = folder.ends_with(u'\\') ? folder + file : folder + u'\\' + file;
  if (path.size() > plat::kLongestDialogPath) return std::nullopt;
  settings.hostPath = plat::toHostPath(plat::utf16ToUtf8(path));
  if (!plat::runCameraDialog(plat::WindowSystem::instance(), title, settings)) return std::nullopt;
  return path;
}

}  // namespace

// The recorder control on the form at x, y (DIPs; −1, the default, is 0). True when it was made, and on a
// table without a form.
int VoiceRecorder(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 2)) return 0;
  const std::u16string file(rt::ArgText(in, 1)->view());
  rt::Value options;
  if (rt::ArgsGiven(in) == 2) {
    rt::ArgTable(in, options, 2);
    if (!in.errorRecord.ok()) return 0;
  }
  FormWindow* form = FormOf(in, rt::Arg(in, 0));
  if (!form) return rt::PushValue(in, rt::makeBool(true));
  rt::ScriptTable* table = options.isTable() ? options.table : nullptr;
  const rt::Root keep(in, options);
  // Positions are 16-bit unsigned values, where −1 (0xFFFF) is the control's own place.
  const auto place = [&](const char* name, int dpi) {
    const int value = table ? static_cast<uint16_t>(NumberProperty(in, table, name).value_or(-1)) : 0xFFFF;
    return value == 0xFFFF ? 0 : ToPixels(value, dpi);
  };
  form->measureDpi();
  const plat::VoiceRecorderOptions recorder{
      .position = {place("x", form->dpiX()), place("y", form->dpiY())},
      .recordButton = !table || BoolProperty(in, table, "record") != false,
      .playNow = table && BoolProperty(in, table, "playNow") == true,
      .hostPath = plat::toHostPath(plat::utf16ToUtf8(file))};
  if (!in.errorRecord.ok()) return 0;
  const bool made =
      form->exists() && plat::createVoiceRecorder(plat::WindowSystem::instance(), form->window(), recorder);
  return rt::PushValue(in, rt::makeBool(made));
}

int CameraCapture(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 1)) return 0;
  rt::Value options;
  if (rt::ArgsGiven(in) == 1) {
    rt::ArgTable(in, options, 1);
    if (!in.errorRecord.ok()) return 0;
  }
  if (!FormOf(in, rt::Arg(in, 0))) return 0;
  const std::optional<std::u16string> path = capture(in, options);
  return path ? rt::PushString(in, *path) : 0;
}

// The chosen number's contact as name, number, id and, when it has a picture, picture = true.
int ChooseContact(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (!FormOf(in, rt::Arg(in, 0))) return 0;
  rt::ScriptTable* result = rt::CreateTable(in);
  const rt::Root keep(in, rt::makeTable(result));
  if (const auto picked = plat::pickContactNumber(plat::WindowSystem::instance())) {
    setMember(in, result, "name", rt::makeStr(rt::InternUtf8(in, picked->contact.name)));
    setMember(in, result, "number", rt::makeStr(rt::InternUtf8(in, picked->number)));
    setMember(in, result, "id", rt::makeNum(picked->contact.id));
    if (lib::system::LoadContactPicture(picked->contact.id, 32, 32))
      setMember(in, result, "picture", rt::makeBool(true));
  }
  return rt::PushValue(in, rt::makeTable(result));
}

// A bitmap handle of the contact's picture fitted into width × height DIPs;
// its payload is empty when there is no picture.
int PoomBitmap(Interpreter& in) {
  if (!rt::CheckArgs(in, 3, 3)) return 0;
  const double id = rt::ArgNumber(in, 1);
  const double width = rt::ArgNumber(in, 2);
  const double height = rt::ArgNumber(in, 3);
  if (!in.errorRecord.ok()) return 0;
  FormWindow* form = FormOf(in, rt::Arg(in, 0));
  if (!form) return 0;
  form->measureDpi();
  // The store's ids are unsigned 32-bit numbers; a script may hold one as a negative.
  const double wrapped = std::isfinite(id) ? std::fmod(std::trunc(id), 4294967296.0) : 0;
  const auto contactId = static_cast<uint32_t>(static_cast<int64_t>(wrapped));
  auto picture = lib::system::LoadContactPicture(contactId, pictureSide(width, form->dpiX()),
                                                 pictureSide(height, form->dpiY()));
  void* handle = picture ? AddBitmapHandle(std::move(*picture)) : nullptr;
  return rt::PushValue(in, rt::makeBinary(handle));
}

}  // namespace orv::views
