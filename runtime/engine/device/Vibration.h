// The phone's vibration motor. The desktop has none: a request is logged and nothing else happens.
#pragma once

namespace engine {

class Vibration {
public:
    // Main thread. Durations of 0 or less are ignored.
    static void Vibrate(int milliseconds);
};

}  // namespace engine
