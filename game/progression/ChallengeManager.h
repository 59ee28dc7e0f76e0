// The challenge task system: challenge rows of one system type, their claim states saved under one
// setting key, and the statistics store they watch.
#pragma once

#include <string_view>

#include "framework/core/QKInstance.h"

namespace qk::main {

// Main thread only.
class ChallengeManager : public QKInstance<ChallengeManager> {
public:
    // Keeps the rows of that system type, loads or makes their record under settingKey, saves; also
    // makes the statistics store.
    void InitManager(int systemType, std::string_view settingKey) {}
};

}  // namespace qk::main
