// The game's SDK manager, as far as the start-up services reach it so far: the analytics entry point
// with its shared parameter dictionary, and the sound distance of the battle's tuning values.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/core/QKInstance.h"

namespace qk::main {

// Main thread only. The event table's routing to the platform's outlets, the language switch, the
// common record and the other tuning values join this class with the platform component.
class SDKManager : public QKInstance<SDKManager> {
public:
    // Maximum distance of sounds bound to an entity or played at a position (world units).
    float SoundMaxDistance3D = 40.0f;

    // The shared parameters: callers clear it, fill it and pass it to NewOnEventCount.
    std::map<std::string, std::string> ParameDict;

    // The one operation that sends game events. For now it writes the event's log line (name and
    // parameters as JSON); the outlets named by the event table follow with the platform component.
    void NewOnEventCount(std::string_view eventName, const std::map<std::string, std::string>& dict);
};

}  // namespace qk::main
