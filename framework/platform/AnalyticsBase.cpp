// The level events: their parameters as texts, taken from the platform's dictionary pool, and their way
// to the platform's standard analytics call.
#include "framework/platform/AnalyticsBase.h"

#include <string>

#include "framework/core/GameEntryBase.h"

namespace qk {

namespace {

// A pooled dictionary (a new one without the platform) with the level's name.
PlatformComponentBase::ParamDictionary LevelParameters(std::string_view levelName) {
    PlatformComponentBase* platform = GameEntryBase::Platform.Get();
    PlatformComponentBase::ParamDictionary parameters =
        platform ? platform->CustomActions().ParamDic() : PlatformComponentBase::ParamDictionary{};
    parameters.Set("level_name", std::string(levelName));
    return parameters;
}

}  // namespace

void AnalyticsBase::LevelStart(std::string_view levelName) { OnEvent("level_start", LevelParameters(levelName)); }

void AnalyticsBase::LevelEnd(std::string_view levelName, std::int64_t time, bool success) {
    PlatformComponentBase::ParamDictionary parameters = LevelParameters(levelName);
    if (success) parameters.Set("success_bool", "True");
    if (time > 0) parameters.Set("qk_time_long", std::to_string(time));
    OnEvent("level_end", std::move(parameters));
}

void AnalyticsBase::OnEvent(std::string_view eventName, PlatformComponentBase::ParamDictionary dictionary) {
    if (PlatformComponentBase* platform = GameEntryBase::Platform.Get()) {
        platform->SendEvent(eventName, std::move(dictionary), false);
    }
}

}  // namespace qk
