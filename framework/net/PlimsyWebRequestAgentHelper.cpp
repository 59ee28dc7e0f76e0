// The REST helper: method by the user data's request type, JSON bodies, the token header.
#include "framework/net/PlimsyWebRequestAgentHelper.h"

#include <optional>

#include "runtime/appfw/compression/Utf8.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/web/WebRequest.h"

namespace qk {
namespace {

// Sends REST calls whose method and token come from the JSON user data, with bodies as JSON text.
// The overload without post data forwards an empty body to the other, which picks the request by
// type, adds the headers and passes it to Send.
constexpr std::string_view JsonContentType = "application/json";

}  // namespace

void PlimsyWebRequestAgentHelper::Request(const std::string& uri, const appfw::WWWFormInfo& info) {
    Request(uri, {}, info);
}

void PlimsyWebRequestAgentHelper::Request(const std::string& uri, const std::vector<std::uint8_t>& postData,
                                          const appfw::WWWFormInfo& info) {
    if (!CheckHandlers()) return;
    const std::optional<appfw::JsonValue> userData = UserDataObject(info);
    const std::string token = userData ? MemberText(*userData, Token) : std::string();
    // Missing or unreadable user data leaves the type empty, which matches no method and so ends
    // in the error below.
    const std::string type = userData ? MemberText(*userData, RequestType) : std::string();
    const std::string text =
        appfw::Utf8::ReplaceInvalid({reinterpret_cast<const char*>(postData.data()), postData.size()});
    std::optional<engine::WebRequest> request;
    // The comparison is exact, so "get" is refused like an unknown type.
    if (type == "GET") request = engine::WebRequest::Get(uri);
    else if (type == "PUT") request = engine::WebRequest::Put(uri, text, JsonContentType);
    else if (type == "POST") request = engine::WebRequest::Post(uri, text, JsonContentType);
    else if (type == "DELETE") request = engine::WebRequest::Delete(uri);
    if (!request) {
        engine::Log::Error("Undefined requestType");
        return;
    }
    request->SetRequestHeader("Content-Type", JsonContentType);
    // Set for all four methods, with an empty value when the user data has no token.
    request->SetRequestHeader(Token, token);
    Send(std::move(*request));
}

}  // namespace qk
