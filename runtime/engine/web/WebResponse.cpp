// Reading helpers of a finished web request.
#include "runtime/engine/web/WebResponse.h"

#include <utility>

namespace engine {

// Names errors for logs and gives read access to a finished reply without copying it. The views it
// returns point into the response, so they end with it or when the data they show changes.
const char* WebErrorName(WebError error) {
    switch (error) {
        case WebError::None: return "None";
        case WebError::ConnectionError: return "ConnectionError";
        case WebError::ProtocolError: return "ProtocolError";
        case WebError::TimedOut: return "TimedOut";
        case WebError::TooLarge: return "TooLarge";
        case WebError::Cancelled: return "Cancelled";
        case WebError::BadUrl: return "BadUrl";
        case WebError::BadRequest: return "BadRequest";
    }
    return "Unknown";
}

std::optional<std::string_view> WebResponse::GetResponseHeader(std::string_view name) const {
    const WebHeader* header = FindHeader(Headers, name);
    // Separates an absent header from one present with an empty value.
    if (!header) return std::nullopt;
    return std::string_view(header->Value);
}

std::string_view WebResponse::BodyText() const {
    // The length comes from the vector, so zero bytes in the body are kept and no terminator may
    // be assumed.
    return {reinterpret_cast<const char*>(Body.data()), Body.size()};
}

// Status stays 0, with body and headers empty.
WebResponse WebResponse::Failure(WebError error, std::string text) {
    WebResponse response;
    response.Error = error;
    response.ErrorText = std::move(text);
    return response;
}

}  // namespace engine
