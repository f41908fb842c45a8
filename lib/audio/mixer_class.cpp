// The Mixer class: the sequencer of added tracks, played by its Player.
#include <memory>

#include "lib/audio/audio_classes.h"
#include "lib/audio/output_engine.h"
#include "runtime/gc.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib::audio {
namespace {

using rt::Interpreter;

// Must match what Sequencer::render() writes: mono samples, with step lengths counted at
// kSampleRate. Another rate would shift both pitch and tempo.
constexpr plat::WaveFormat kFormat{.sampleRate = Sequencer::kSampleRate, .channels = 1};

// The output of a mixer: an engine while it plays. No output device means
// nothing plays, silently.
class Player final : public rt::Collectable {
 public:
  explicit Player(Interpreter& interpreter) { interpreter.collector.Register(this); }
  void destroy() override {
    stop();
    delete this;
  }

  // The old engine goes first, so two playing threads never run a fill on the same sequencer.
  // Without a device engine_ stays null and playing() is false.
  void start(OutputEngine::Fill fill) {
    stop();
    if (std::unique_ptr<plat::WaveOut> device = plat::openWaveOut(kFormat)) {
      engine_ = std::make_unique<OutputEngine>(std::move(device), std::move(fill));
    }
  }
  // Destroying the engine joins its thread, so no fill runs once this returns. Does nothing when
  // already stopped.
  void stop() { engine_.reset(); }
  bool playing() const { return engine_ != nullptr; }
  uint64_t position() { return engine_ ? engine_->position() : 0; }

 private:
  std::unique_ptr<OutputEngine> engine_;
};

// The Player is made just before its Mixer, and the collector frees the newer
// of two objects first, so the Mixer can stop its Player when it goes.
class Mixer final : public rt::Collectable {
 public:
  Mixer(Interpreter& interpreter, Player* player) : player(player) { interpreter.collector.Register(this); }
  // The playing thread renders from this object's sequencer through a raw pointer, so it has to
  // end before the delete.
  void destroy() override {
    player->stop();
    delete this;
  }
  // These are plain pointers the collector cannot see by itself; marking the player here keeps it
  // alive whatever becomes of the instance's pPlayer.
  void markChildren(rt::GarbageCollector& collector) override {
    collector.MarkObject(player);
    for (Track* track : tracks) collector.MarkObject(track);
  }

  Player* const player;
  Sequencer sequencer;
  std::vector<Track*> tracks;  // kept alive for as long as the mixer lives
};

Mixer* selfMixer(Interpreter& interpreter) {
  return dynamic_cast<Mixer*>(rt::GetNativeObject(interpreter));
}

void setMember(Interpreter& interpreter, rt::ScriptTable* table, const char* name, const rt::Value& value) {
  rt::TableSet(table, rt::makeStr(rt::InternUtf8(interpreter, name)), value);
}

int Default(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  rt::ScriptTable* instance = rt::CreateTable(interpreter);
  rt::TableSet(instance, interpreter.parentKey, rt::Arg(interpreter, 0));
  // Keep this ahead of the Mixer's creation: the order of the two decides which one is freed
  // first.
  auto* player = new Player(interpreter);
  setMember(interpreter, instance, "pPlayer", rt::makePtr(player));
  setMember(interpreter, instance, "pObject", rt::makePtr(new Mixer(interpreter, player)));
  return rt::PushValue(interpreter, rt::makeTable(instance));
}

int Add(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  Track* track = trackOf(interpreter, rt::Arg(interpreter, 1));
  if (!track) {
    rt::ReportError(interpreter, rt::ErrorCode::errTableExpected);
    return 0;
  }
  Mixer* mixer = selfMixer(interpreter);
  // The sequencer decides first, so a track refused at the limit of 256 is not kept alive here
  // either; the script gets no error. A track added twice sounds twice at each of its steps.
  if (mixer && mixer->sequencer.addTrack(track->state)) mixer->tracks.push_back(track);
  return 0;
}

int Start(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  if (Mixer* mixer = selfMixer(interpreter)) {
    // Stopping before the restart keeps the old thread from advancing the step counter again, so
    // the new engine begins at step 0.
    mixer->player->stop();
    mixer->sequencer.restart();
    Sequencer* sequencer = &mixer->sequencer;
    mixer->player->start([sequencer](std::span<int16_t> out) { sequencer->render(out); });
  }
  return 0;
}

int Stop(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  if (Mixer* mixer = selfMixer(interpreter)) mixer->player->stop();
  return 0;
}

// Steps heard since Start, not wrapped at the step counter's limit.
int CurrPos(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  Mixer* mixer = selfMixer(interpreter);
  uint64_t steps = 0;
  if (mixer && mixer->player->playing()) {
    // At 120 BPM a step is 44100 * 60 / 120 = 22050 samples, so position 66150 gives 3. The
    // divisor is at least 1.
    steps = mixer->player->position() / static_cast<uint64_t>(mixer->sequencer.samplesPerStep());
  }
  return rt::PushValue(interpreter, rt::makeNum(static_cast<double>(steps)));
}

int SetBPM(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const double bpm = rt::ArgNumber(interpreter, 1);
  Mixer* mixer = selfMixer(interpreter);
  // An argument that fails to convert leaves the tempo alone, and so does 0.9, which truncates to
  // 0. A new tempo takes effect when the current step has run out.
  if (interpreter.errorRecord.ok() && mixer) mixer->sequencer.setBpm(wholeNumber(bpm));
  return 0;
}

int SetVolume(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const double volume = rt::ArgNumber(interpreter, 1);
  Mixer* mixer = selfMixer(interpreter);
  // Reaches voices already sounding. At volume 80 and track volume 100, a sample of 1000 is mixed
  // as 1000 * 100 * 80 / 10000 = 800.
  if (interpreter.errorRecord.ok() && mixer) mixer->sequencer.setVolume(wholeNumber(volume));
  return 0;
}

constexpr rt::NativeEntry kMethods[] = {
    {"Default", Default}, {"Add", Add},       {"Start", Start},         {"Stop", Stop},
    {"CurrPos", CurrPos}, {"SetBPM", SetBPM}, {"SetVolume", SetVolume},
};

}  // namespace

void registerMixerClass(Interpreter& interpreter) {
  rt::ScriptTable* mixer = rt::CreateTable(interpreter);
  rt::RegisterMethods(interpreter, mixer, kMethods);
  rt::RegisterGlobal(interpreter, "Mixer", mixer);
}

}  // namespace orv::lib::audio
