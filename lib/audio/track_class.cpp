// The Track class: a WAVE file's sound, an on/off pattern and a volume.
#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/audio/audio_classes.h"
#include "lib/audio/wave_reader.h"
#include "platform/fs/file.h"
#include "platform/text/utf.h"
#include "runtime/error.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib::audio {
namespace {

using rt::Interpreter;

// Longer patterns could not sound their later steps: the step counter wraps first.
constexpr double kPatternLimit = Sequencer::kStepWrap;

// The whole file, or none when it cannot be opened; a read that fails ends the bytes early.
std::optional<std::vector<uint8_t>> readFile(const std::string& devicePath) {
  plat::File file =
      plat::File::open(devicePath, plat::Access::Read, plat::Share::Read, plat::Disposition::OpenExisting);
  if (!file.valid()) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[64 * 1024];
  for (int64_t got; (got = file.read(chunk, sizeof chunk)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + got);
  return bytes;
}

// The pattern of Track.Default: `steps` entries, each on exactly when the
// table holds true under that index; a pattern that is no table is all off.
std::vector<uint8_t> readPattern(const rt::Value& table, size_t steps) {
  std::vector<uint8_t> pattern(steps, 0);
  if (!table.isTable()) return pattern;
  for (size_t i = 0; i < steps; ++i) {
    const rt::Value value = rt::TableGet(table.table, rt::makeNum(static_cast<double>(i)));
    pattern[i] = value.isTrue();
  }
  return pattern;
}

size_t patternLength(const rt::Value& steps, const rt::Value& table) {
  double length = 0;
  if (steps.isNum()) {
    length = steps.num;
  } else if (table.isTable()) {
    length = table.table->indexMark() + 1;
  }
  return static_cast<size_t>(std::isnan(length) ? 0 : std::clamp(std::trunc(length), 0.0, kPatternLimit));
}

Track* selfTrack(Interpreter& interpreter) {
  return dynamic_cast<Track*>(rt::GetNativeObject(interpreter));
}

int Default(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 2, 3)) return 0;
  const rt::Value steps = rt::ArgsGiven(interpreter) == 3 ? rt::Arg(interpreter, 3) : rt::Value{};
  const rt::Value patternTable = rt::Arg(interpreter, 2);
  std::u16string fileName(rt::ArgText(interpreter, 1)->view());
  rt::ScriptTable* instance = rt::CreateTable(interpreter);
  rt::TableSet(instance, interpreter.parentKey, rt::Arg(interpreter, 0));
  auto* track = new Track(interpreter);
  track->state->pattern = readPattern(patternTable, patternLength(steps, patternTable));
  rt::TableSet(instance, rt::makeStr(rt::InternUtf8(interpreter, "pObject")), rt::makePtr(track));
  {
    // The error box of a failed load may run script handlers, and so the collector.
    const rt::StackRoot root(interpreter, rt::makeTable(instance));
    track->load(fileName);
  }
  return rt::PushValue(interpreter, rt::makeTable(instance));
}

// An index outside the pattern changes nothing.
int SetAt(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 2, 2)) return 0;
  const double index = std::trunc(rt::ArgNumber(interpreter, 1));
  const bool on = rt::ArgBool(interpreter, 2);
  Track* track = selfTrack(interpreter);
  if (!interpreter.errorRecord.ok() || !track) return 0;
  const std::lock_guard guard(track->state->lock);
  std::vector<uint8_t>& pattern = track->state->pattern;
  if (index >= 0 && index < static_cast<double>(pattern.size())) pattern[static_cast<size_t>(index)] = on;
  return 0;
}

int SetVolume(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const double volume = rt::ArgNumber(interpreter, 1);
  Track* track = selfTrack(interpreter);
  if (interpreter.errorRecord.ok() && track) track->state->volume = wholeNumber(volume);
  return 0;
}

int SetFile(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const std::u16string fileName(rt::ArgText(interpreter, 1)->view());
  const rt::Value self = rt::Arg(interpreter, 0);
  if (Track* track = selfTrack(interpreter)) {
    const rt::StackRoot root(interpreter, self);  // as in Default: the error box may run the collector
    track->load(fileName);
  }
  return 0;
}

constexpr rt::NativeEntry kMethods[] = {
    {"Default", Default}, {"SetAt", SetAt}, {"SetVolume", SetVolume}, {"SetFile", SetFile}};

}  // namespace

Track::Track(Interpreter& interpreter) : interpreter(interpreter) {
  interpreter.collector.Register(this);
}

// Voices already sounding keep the old samples alive until they end, so the
// sound is swapped under the lock without waiting for them.
void Track::load(std::u16string_view name) {
  {
    const std::lock_guard guard(state->lock);
    state->sound.reset();
  }
  if (name.empty()) return;
  const std::optional<std::vector<uint8_t>> bytes = readFile(plat::utf16ToUtf8(name));
  std::optional<Sound> sound = bytes ? readWave(*bytes) : std::nullopt;
  if (sound) {
    auto shared = std::make_shared<const Sound>(std::move(*sound));
    const std::lock_guard guard(state->lock);
    state->sound = std::move(shared);
    return;
  }
  rt::ReportError(interpreter, bytes ? rt::ErrorCode::errInvalidFileFormat : rt::ErrorCode::errFileNotFound,
                  name);
  rt::ShowError(interpreter.errorRecord, interpreter);
}

Track* trackOf(Interpreter& interpreter, const rt::Value& value) {
  if (!value.isTable()) return nullptr;
  const rt::Value object = rt::FindMember(interpreter, value.table, "pObject");
  return object.type == rt::ValueType::Ptr ? dynamic_cast<Track*>(object.ptr) : nullptr;
}

void registerTrackClass(Interpreter& interpreter) {
  rt::ScriptTable* track = rt::CreateTable(interpreter);
  rt::RegisterMethods(interpreter, track, kMethods);
  rt::RegisterGlobal(interpreter, "Track", track);
}

}  // namespace orv::lib::audio
