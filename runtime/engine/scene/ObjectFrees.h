// The count of objects freed so far, for holders of many plain pointers taken with their checked ids:
// while the count stays as it was when they were taken, every one of them is still live.
#pragma once

#include <cstdint>

namespace engine {

// Grows by one with every object freed (game object, transform or component). Main thread only.
std::uint64_t ObjectsFreedSoFar();

}  // namespace engine
