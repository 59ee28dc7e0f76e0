// A REST request-agent helper (not used by the game's own requests): the method and a token come
// from the user data, bodies go out as JSON.
#pragma once

#include <string_view>

#include "framework/net/WebRequestAgentHelperBase.h"

namespace qk {

class PlimsyWebRequestAgentHelper final : public WebRequestAgentHelperBase {
public:
    // User-data members read (each empty when missing or not a text).
    static constexpr std::string_view Token = "token";
    static constexpr std::string_view RequestType = "requestType";

    using WebRequestAgentHelperBase::WebRequestAgentHelperBase;

    // As the other form with empty post data.
    void Request(const std::string& uri, const appfw::WWWFormInfo& info) override;
    // "GET", "PUT" (the post data as text), "POST" (the same) or "DELETE"; each with the headers
    // "Content-Type: application/json" and "token: <token>". Any other request type: the error
    // "Undefined requestType" and nothing is sent.
    void Request(const std::string& uri, const std::vector<std::uint8_t>& postData,
                 const appfw::WWWFormInfo& info) override;
};

}  // namespace qk
