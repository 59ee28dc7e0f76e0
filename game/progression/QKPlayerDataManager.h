// The statistics counters, as far as the platform reaches them so far: adding a value of one data
// type (4: rewarded ads watched).
#pragma once

#include "framework/core/Singleton.h"

namespace qk::main {

// Main thread only. The counters, their record "QKPlayerDataKey" and the challenge listeners join this
// class with the player progression services; until the record is loaded, adding changes nothing.
class QKPlayerDataManager : public Singleton<QKPlayerDataManager> {
public:
    // Applies the value to every counter of that data type by the counter's save rule; does not save.
    void AddValue(int dataType, int value) {}
};

}  // namespace qk::main
