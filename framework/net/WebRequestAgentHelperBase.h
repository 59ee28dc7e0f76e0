// What the framework's two request-agent helpers share: the check of their report handlers, the
// caller's user data read as a JSON object, and the rule that only an HTTP 2xx reply is a success.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/appfw/json/Json.h"
#include "runtime/appfw/webrequest/WebRequestAgentHelper.h"

namespace qk {

// Transfers go through the engine's web service (http and https only, TLS verified); the service must
// outlive the helper. Main thread only.
class WebRequestAgentHelperBase : public appfw::EngineWebRequestAgentHelper {
public:
    using EngineWebRequestAgentHelper::EngineWebRequestAgentHelper;

protected:
    // False, with the error "Web request agent helper handler is invalid.", when the owning agent has
    // not set both report handlers: then nothing may be sent.
    bool CheckHandlers() const;
    // The user data as a JSON object when it is a text (std::string or const char*) holding one;
    // nothing otherwise.
    static std::optional<appfw::JsonValue> UserDataObject(const appfw::WWWFormInfo& info);
    // The text of a string member of that object; empty when absent or not a string.
    static std::string MemberText(const appfw::JsonValue& object, std::string_view name);
    // A whole reply outside 2xx (a 3xx that was not followed, say) is refused as "HTTP <status>".
    std::string RefuseReply(const engine::WebResponse& response) const override;
};

}  // namespace qk
