// The shared checks of the framework's request-agent helpers.
#include "framework/net/WebRequestAgentHelperBase.h"

#include "runtime/engine/core/Log.h"
#include "runtime/engine/web/WebResponse.h"

namespace qk {

// Holds the steps the request helpers share: the handler check before sending, the reading of user
// data, and the judgement of a finished reply by its status.
bool WebRequestAgentHelperBase::CheckHandlers() const {
    if (HasHandlers()) return true;
    engine::Log::Error("Web request agent helper handler is invalid.");
    return false;
}

std::optional<appfw::JsonValue> WebRequestAgentHelperBase::UserDataObject(const appfw::WWWFormInfo& info) {
    std::string_view text;
    // A string literal stored in std::any is kept as const char*, hence the second cast. Its null
    // check matters because a string_view cannot be built from a null pointer.
    if (const auto* owned = std::any_cast<std::string>(&info.UserData)) text = *owned;
    else if (const auto* literal = std::any_cast<const char*>(&info.UserData); literal && *literal) text = *literal;
    else return std::nullopt;
    appfw::JsonParseResult parsed = appfw::ParseJson(text);
    if (!parsed.ok || !parsed.value.is_object()) return std::nullopt;
    return std::move(parsed.value);
}

std::string WebRequestAgentHelperBase::MemberText(const appfw::JsonValue& object, std::string_view name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string WebRequestAgentHelperBase::RefuseReply(const engine::WebResponse& response) const {
    // An empty text means the reply is accepted: 204 gives an empty text, 304 gives "HTTP 304".
    if (response.StatusCode >= 200 && response.StatusCode < 300) return {};
    return "HTTP " + std::to_string(response.StatusCode);
}

}  // namespace qk
