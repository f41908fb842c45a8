// The date and clock functions of the system library.
#include <cstdint>

#include "lib/system/date_number.h"
#include "lib/system/system_library.h"
#include "platform/clock/clock.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib::system {
namespace {

using rt::CheckArgs;

// The wait for the next second of the local time stops after this long even if
// the clock never moves.
constexpr uint32_t kCalibrationLimit = 1100;

void setMember(Interpreter& interpreter, rt::ScriptTable* table, const char* name, int value) {
  rt::TableSet(table, rt::makeStr(rt::InternUtf8(interpreter, name)), rt::makeNum(value));
}

DateParts partsOf(const plat::LocalTime& now) {
  DateParts parts;
  parts.year = now.year;
  parts.month = now.month;
  parts.day = now.day;
  parts.hour = now.hour;
  parts.minute = now.minute;
  parts.second = now.second;
  return parts;
}

// The tick counter's milliseconds at the moment the local time turns to a new
// second; taking it off the ticks aligns them with the seconds of the clock.
int calibrateMilliseconds() {
  const uint32_t start = plat::tickCount();
  const plat::LocalTime first = plat::localTime();
  while (plat::localTime() == first && plat::tickCount() - start < kCalibrationLimit) {
  }
  return static_cast<int>(plat::tickCount() % 1000);
}

// The date number of the one argument, decoded; none after a type error or
// outside the range of dates.
std::optional<DateParts> decodeArgument(Interpreter& interpreter) {
  const double date = rt::ArgNumber(interpreter, 1);
  if (!interpreter.errorRecord.ok()) return std::nullopt;
  return DecodeDate(date);
}

int Time(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  const auto parts = decodeArgument(interpreter);
  if (!parts) return 0;
  rt::ScriptTable* table = rt::CreateTable(interpreter);
  setMember(interpreter, table, "hour", parts->hour);
  setMember(interpreter, table, "minute", parts->minute);
  setMember(interpreter, table, "second", parts->second);
  setMember(interpreter, table, "milliseconds", parts->milliseconds);
  return rt::PushValue(interpreter, rt::makeTable(table));
}

int Date(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  const auto parts = decodeArgument(interpreter);
  if (!parts) return 0;
  rt::ScriptTable* table = rt::CreateTable(interpreter);
  setMember(interpreter, table, "year", parts->year);
  setMember(interpreter, table, "month", parts->month);
  setMember(interpreter, table, "day", parts->day);
  setMember(interpreter, table, "dayOfWeek", parts->dayOfWeek);
  return rt::PushValue(interpreter, rt::makeTable(table));
}

int Now(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 0)) return 0;
  static const int offset = calibrateMilliseconds();
  DateParts parts = partsOf(plat::localTime());
  const int milliseconds = static_cast<int>(plat::tickCount() % 1000) - offset;
  parts.milliseconds = milliseconds < 0 ? milliseconds + 1000 : milliseconds;
  return rt::PushValue(interpreter, rt::makeNum(*EncodeDate(parts, Validate::No)));
}

int Today(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 0)) return 0;
  DateParts parts = partsOf(plat::localTime());
  parts.hour = parts.minute = parts.second = 0;
  const auto date = EncodeDate(parts, Validate::Yes);
  if (!date) return 0;
  return rt::PushValue(interpreter, rt::makeNum(*date));
}

int DateFormat(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  const auto parts = decodeArgument(interpreter);
  if (!parts) return 0;
  return rt::PushString(interpreter, plat::shortDateText(parts->year, parts->month, parts->day));
}

int TickCount(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 0)) return 0;
  return rt::PushValue(interpreter, rt::makeNum(plat::tickCount()));
}

}  // namespace

void registerDates(Interpreter& interpreter) {
  static constexpr rt::NativeEntry kFunctions[] = {
      {"Time", Time},           {"Date", Date}, {"Now", Now}, {"Today", Today}, {"DateFormat", DateFormat},
      {"TickCount", TickCount},
  };
  rt::RegisterFunctions(interpreter, kFunctions);
}

}  // namespace orv::lib::system
