// Desktop vibration: a log line, so that a headless run shows where the phone would have buzzed.
#include "runtime/engine/device/Vibration.h"

#include <string>

#include "runtime/engine/core/Log.h"

namespace engine {

void Vibration::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    Log::Info("vibration of " + std::to_string(milliseconds) + " ms (no vibration motor on the desktop)");
}

}  // namespace engine
