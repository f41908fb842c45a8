// The device services of the system library: idle timer, timed notifications,
// vibration, phone calls and text messages.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "lib/system/date_number.h"
#include "lib/system/system_library.h"
#include "platform/clock/clock.h"
#include "platform/device/idle.h"
#include "platform/device/notifications.h"
#include "platform/device/vibration.h"
#include "platform/fs/device_path.h"
#include "platform/fs/file.h"
#include "platform/process/command_line.h"
#include "platform/process/self_path.h"
#include "platform/process/spawn.h"
#include "platform/registry/registry.h"
#include "platform/text/utf.h"
#include "runtime/root.h"
#include "runtime/native.h"
#include "runtime/text_form.h"

namespace orv::lib::system {
namespace {

using rt::Arg;
using rt::CheckArgs;

constexpr std::string_view kDialerKey = "HKEY_LOCAL_MACHINE\\Software\\Apps\\Brindle Telvox";
constexpr size_t kPathLimit = 260;         // characters
constexpr size_t kDialLineLimit = 260;     // characters of the dialer's command line
constexpr size_t kMessageLineLimit = 200;  // characters of the messaging program's command line
constexpr double kDefaultVibration = 1000;
constexpr auto kVibrationPause = std::chrono::milliseconds(250);

struct NotificationFields {
  uint32_t hour = 0, minute = 0, second = 0;
  std::optional<std::string> text, sound;
  bool led = false, vibrate = false, repeat = false;
};

// A num cut toward zero into 0 … 2^32 − 1, the ends saturating; anything else is 0.
uint32_t unsignedField(const rt::Value& value) {
  if (!value.isNum() || !(value.num > 0)) return 0;
  if (value.num >= 4294967296.0) return UINT32_MAX;
  return static_cast<uint32_t>(value.num);
}

std::optional<std::string> textField(Interpreter& interpreter, const rt::Value& value) {
  if (value.isNull()) return std::nullopt;
  return rt::ToText(interpreter, value)->utf8();
}

// The fields in their listed order, each through GetProperty; none when a
// method behind a field failed.
std::optional<NotificationFields> readFields(Interpreter& interpreter, const rt::Value& table) {
  const rt::Root root(interpreter, table);
  NotificationFields fields;
  rt::Value value;
  const auto read = [&](const char* name) {
    rt::GetProperty(table.table, value, interpreter, name);
    return interpreter.errorRecord.ok();
  };
  if (!read("hour")) return std::nullopt;
  fields.hour = unsignedField(value);
  if (!read("minute")) return std::nullopt;
  fields.minute = unsignedField(value);
  if (!read("second")) return std::nullopt;
  fields.second = unsignedField(value);
  if (!read("text")) return std::nullopt;
  fields.text = textField(interpreter, value);
  if (!read("sound")) return std::nullopt;
  fields.sound = textField(interpreter, value);
  // Read like the others for a method's sake; the desktop's server starts no application.
  if (!read("application")) return std::nullopt;
  if (!read("led")) return std::nullopt;
  fields.led = value.isTrue();
  if (!read("vibrate")) return std::nullopt;
  fields.vibrate = value.isTrue();
  if (!read("repeat")) return std::nullopt;
  fields.repeat = value.isTrue();
  return fields;
}

// Now to the second as a date number plus the delay, decoded; none past the last date.
std::optional<plat::LocalTime> fireTime(const NotificationFields& fields) {
  const plat::LocalTime now = plat::localTime();
  const DateParts today{.year = now.year,
                        .month = now.month,
                        .day = now.day,
                        .hour = now.hour,
                        .minute = now.minute,
                        .second = now.second};
  const auto date = EncodeDate(today, Validate::No);
  if (!date) return std::nullopt;
  const double delay = (fields.second + fields.minute * 60.0 + fields.hour * 3600.0) / 86400;
  const auto at = DecodeDate(*date + delay);
  if (!at) return std::nullopt;
  return plat::LocalTime{at->year, at->month, at->day, at->hour, at->minute, at->second};
}

uint32_t scheduleNotification(const NotificationFields& fields) {
  const auto at = fireTime(fields);
  if (!at) return 0;
  plat::Notification notification;
  notification.fireAt = *at;
  if (fields.led) notification.actions |= plat::kActionLed;
  if (fields.vibrate) notification.actions |= plat::kActionVibrate;
  if (fields.text) notification.actions |= plat::kActionDialog;
  if (fields.sound) notification.actions |= plat::kActionSound;
  if (fields.repeat) notification.actions |= plat::kActionRepeat;
  notification.title = "Orvane";
  notification.text = fields.text.value_or("Orvane");
  if (fields.sound) notification.soundFile = plat::toHostPath(*fields.sound);
  return plat::notifications().schedule(notification);
}

// At most `limit` UTF-16 units, never half a surrogate pair.
std::string cutToUnits(std::u16string text, size_t limit) {
  if (text.size() > limit) {
    text.resize(limit);
    if (!text.empty() && text.back() >= 0xD800 && text.back() < 0xDC00) text.pop_back();
  }
  return plat::utf16ToUtf8(text);
}

// Opens for reading as the handheld checks that a program is installed.
bool fileAvailable(const std::string& devicePath) {
  if (plat::utf8ToUtf16(devicePath).size() > kPathLimit) return false;
  return plat::File::open(devicePath, plat::Access::Read, plat::Share::ReadWrite,
                          plat::Disposition::OpenExisting)
      .valid();
}

// The dialer's folder from the registry; when its key is missing, the folder
// `Telvox` beside the running program's folder. None when the key has no folder.
std::optional<std::string> dialerFolder() {
  if (plat::registryKeyExists(kDialerKey)) return plat::readRegistryValue(kDialerKey, "InstallDir");
  const std::string program = plat::executablePath();
  const size_t name = program.rfind('\\');
  const size_t folder =
      name == std::string::npos || name == 0 ? std::string::npos : program.rfind('\\', name - 1);
  return (folder == std::string::npos ? std::string() : program.substr(0, folder + 1)) + "Telvox";
}

void startProgram(const std::string& devicePath, const std::string& commandLine) {
  (void)plat::startProgram(plat::toHostPath(devicePath), plat::splitCommandLine(commandLine));
}

// `scheme:number` for the desktop's handler; everything but digits, + and * is
// percent-encoded, so the number stays one plain address.
void openAddress(std::string_view scheme, const std::string& number) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url(scheme);
  url += ':';
  for (const char c : number) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= '0' && byte <= '9') || byte == '+' || byte == '*') {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 15];
    }
  }
  (void)plat::openWithDesktop(url);
}

// The argument in quotes so that splitting gives it back unchanged: backslashes
// before a quote or the closing quote are doubled, quotes escaped.
std::u16string quoteArgument(std::u16string_view argument) {
  std::u16string quoted = u"\"";
  size_t backslashes = 0;
  for (const char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, u'\\');
  return quoted + u'"';
}

int SystemIdleTimerReset(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 0)) return 0;
  plat::resetIdleTimer();
  return 0;
}

int SetUserNotification(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  rt::Value table;
  rt::ArgTable(interpreter, table, 1);
  if (!interpreter.errorRecord.ok()) return 0;
  const auto fields = readFields(interpreter, table);
  if (!fields) return 0;
  const uintptr_t handle = scheduleNotification(*fields);
  return rt::PushValue(interpreter, rt::makeBinary(reinterpret_cast<void*>(handle)));
}

int ClearUserNotification(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  const rt::Value& handle = Arg(interpreter, 1);
  if (handle.type == rt::ValueType::Binary) {
    plat::notifications().clear(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle.binary)));
  }
  return 0;
}

// Blocks the script for the time on plus the pause after it.
int Vibrate(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 1)) return 0;
  const double requested =
      rt::ArgsGiven(interpreter) == 1 ? rt::ArgNumber(interpreter, 1) : kDefaultVibration;
  if (!interpreter.errorRecord.ok()) return 0;
  const auto on =
      std::chrono::milliseconds(requested > 0 ? static_cast<int64_t>(std::min(requested, 4294967295.0)) : 0);
  plat::startVibration();
  std::this_thread::sleep_for(on);
  plat::stopVibration();
  std::this_thread::sleep_for(kVibrationPause);
  return 0;
}

int Call(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 2, 2)) return 0;
  const std::u16string name(rt::ArgText(interpreter, 1)->view());
  const std::u16string number(rt::ArgText(interpreter, 2)->view());
  if (const auto folder = dialerFolder()) {
    const std::string dialer = *folder + "\\Telvox.exe";
    if (fileAvailable(dialer)) {
      startProgram(dialer, cutToUnits(number + u" -name=" + name, kDialLineLimit));
      return 0;
    }
  }
  openAddress("tel", plat::utf16ToUtf8(number));
  return 0;
}

int SendSMS(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 2, 2)) return 0;
  const std::u16string name(rt::ArgText(interpreter, 1)->view());
  const std::u16string number(rt::ArgText(interpreter, 2)->view());
  const std::string messenger = plat::ExeRelativePath("tmail.exe");
  if (fileAvailable(messenger)) {
    const std::u16string recipient = u"\"" + name + u"\" <" + number + u">";
    startProgram(messenger,
                 cutToUnits(u"-service \"SMS\" -to " + quoteArgument(recipient), kMessageLineLimit));
  } else {
    openAddress("sms", plat::utf16ToUtf8(number));
  }
  return 0;
}

}  // namespace

void registerDeviceServices(Interpreter& interpreter) {
  static constexpr rt::NativeEntry kFunctions[] = {
      {"SystemIdleTimerReset", SystemIdleTimerReset},
      {"SetUserNotification", SetUserNotification},
      {"ClearUserNotification", ClearUserNotification},
      {"Vibrate", Vibrate},
      {"Call", Call},
      {"SendSMS", SendSMS},
  };
  rt::RegisterFunctions(interpreter, kFunctions);
}

}  // namespace orv::lib::system
