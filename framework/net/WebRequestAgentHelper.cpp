// The game-server request helper: form posts with the encoding header, plain GETs.
#include "framework/net/WebRequestAgentHelper.h"

#include "runtime/appfw/compression/Utf8.h"
#include "runtime/engine/web/WebRequest.h"

namespace qk {

// Sends game-server requests as form posts and the rest as plain GETs. Both overloads stop early
// when the report handlers are missing; posts then pass through SendPost, which adds the encoding
// header, while a GET goes straight to Send.
void WebRequestAgentHelper::Request(const std::string& uri, const appfw::WWWFormInfo& info) {
    if (!CheckHandlers()) return;
    if (info.Form) SendPost(engine::WebRequest::PostForm(uri, *info.Form), info);
    else Send(engine::WebRequest::Get(uri));
}

void WebRequestAgentHelper::Request(const std::string& uri, const std::vector<std::uint8_t>& postData,
                                    const appfw::WWWFormInfo& info) {
    if (!CheckHandlers()) return;
    const std::string text =
        appfw::Utf8::ReplaceInvalid({reinterpret_cast<const char*>(postData.data()), postData.size()});
    // The text is escaped as one piece, so even the "=" after the field name is encoded.
    SendPost(engine::WebRequest::PostFormText(uri, text), info);
}

void WebRequestAgentHelper::SendPost(engine::WebRequest request, const appfw::WWWFormInfo& info) {
    if (const std::optional<appfw::JsonValue> userData = UserDataObject(info)) {
        // A member that is present but not a text still sets the header, with an empty value.
        if (userData->contains(AcceptEncoding)) {
            request.SetRequestHeader(AcceptEncoding, MemberText(*userData, AcceptEncoding));
        }
    }
    Send(std::move(request));
}

}  // namespace qk
