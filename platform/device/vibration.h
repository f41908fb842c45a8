// The vibration motor, driven as notification LED 1 on the handheld.
#pragma once

namespace orv::plat {

// The motor's state, kept so that the screen can show it; nothing here moves.
void startVibration();
void stopVibration();
bool vibrating();

}  // namespace orv::plat
