// Analytics events as far as the start-up services send them: logged with their parameters.
#include "game/sdk/SDKManager.h"

#include "framework/core/QKDebug.h"
#include "runtime/appfw/json/JsonWriter.h"

namespace qk::main {

void SDKManager::NewOnEventCount(std::string_view eventName, const std::map<std::string, std::string>& dict) {
    std::string message = "NewOnEventCount: " + std::string(eventName);
    if (!dict.empty()) {
        appfw::OrderedJson parameters = appfw::OrderedJson::object();
        for (const auto& [key, value] : dict) parameters[key] = value;
        message += " " + appfw::ToJsonText(parameters);
    }
    QKDebug::Log(message, "FFCC00");
}

}  // namespace qk::main
