// The sounds of the system library: Beep and PlaySound.
#include "lib/system/system_library.h"
#include "platform/audio/sound_player.h"
#include "platform/fs/file.h"
#include "runtime/native.h"
#include "runtime/string_table.h"

namespace orv::lib::system {
namespace {

int Beep(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  plat::beep();
  return 0;
}

// Like the system call it stands for, it reports nothing: a file that is
// missing or no sound just plays nothing.
int PlaySound(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 1)) return 0;
  if (rt::ArgsGiven(interpreter) == 0) {
    plat::stopSound();
    return 0;
  }
  const std::optional<std::vector<uint8_t>> file = plat::readWholeFile(rt::ArgText(interpreter, 1)->utf8());
  if (file) {
    (void)plat::playSound(*file);
  } else {
    plat::stopSound();
  }
  return 0;
}

constexpr rt::NativeEntry kFunctions[] = {{"Beep", Beep}, {"PlaySound", PlaySound}};

}  // namespace

void registerSounds(Interpreter& interpreter) {
  rt::RegisterFunctions(interpreter, kFunctions);
}

}  // namespace orv::lib::system
