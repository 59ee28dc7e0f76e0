// Names one request of the web service without pointing into it: a slot index plus the slot's
// generation, so a handle kept after Release never reaches the request that reuses the slot.
#pragma once

#include <cstdint>

namespace engine {

struct WebRequestHandle {
    std::uint32_t Index = 0;       // slot number + 1; 0 with generation 0 is "none"
    std::uint32_t Generation = 0;  // never 0 for a handle the service gave out

    bool IsNone() const { return Generation == 0; }
    friend bool operator==(WebRequestHandle, WebRequestHandle) = default;
};

}  // namespace engine
