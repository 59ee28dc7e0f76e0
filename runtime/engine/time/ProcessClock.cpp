// The process's start time, taken during static initialisation, before main.
#include "runtime/engine/time/ProcessClock.h"

#include <chrono>

namespace engine {
namespace {

const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

}  // namespace

double ProcessClock::SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

}  // namespace engine
