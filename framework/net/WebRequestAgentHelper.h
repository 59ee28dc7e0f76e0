// The request-agent helper the game-server requests need: the post data sent as a form post of the
// whole text in the engine's form escaping, with the "lib-encoding" header taken from the user data.
#pragma once

#include <string_view>

#include "framework/net/WebRequestAgentHelperBase.h"

namespace qk {

class WebRequestAgentHelper final : public WebRequestAgentHelperBase {
public:
    // The header name, and the user-data member that carries its value.
    static constexpr std::string_view AcceptEncoding = "lib-encoding";

    using WebRequestAgentHelperBase::WebRequestAgentHelperBase;

    // A form in the info gives a POST of that form, otherwise a GET (which carries no header).
    void Request(const std::string& uri, const appfw::WWWFormInfo& info) override;
    // A POST of the post data read as UTF-8 and form-escaped whole ("requestMsg=..." goes out as
    // "requestMsg%3d..."), content type "application/x-www-form-urlencoded".
    void Request(const std::string& uri, const std::vector<std::uint8_t>& postData,
                 const appfw::WWWFormInfo& info) override;

private:
    // Every POST: when the user data is a JSON object with a text member "lib-encoding", that text is
    // sent as the header "lib-encoding".
    void SendPost(engine::WebRequest request, const appfw::WWWFormInfo& info);
};

}  // namespace qk
