// The framework's analytics object: the level start and end events, sent through the registered
// platform component's standard analytics call.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/platform/PlatformComponentBase.h"

namespace qk {

// Main thread only. The game's entry keeps the one instance (Create). Without a registered platform
// component nothing is sent.
class AnalyticsBase {
public:
    virtual ~AnalyticsBase() = default;

    static std::unique_ptr<AnalyticsBase> Create() { return std::make_unique<AnalyticsBase>(); }

    // "level_start" with {"level_name"}.
    void LevelStart(std::string_view levelName);
    // "level_end" with {"level_name"}, "success_bool" = "True" on success, and "qk_time_long" when the
    // time (ms) is above 0.
    void LevelEnd(std::string_view levelName) { LevelEnd(levelName, 0, true); }
    void LevelEnd(std::string_view levelName, std::int64_t time, bool success);

protected:
    // Hands the event to the platform; the dictionary goes back to its pool.
    virtual void OnEvent(std::string_view eventName, PlatformComponentBase::ParamDictionary dictionary);
};

}  // namespace qk
