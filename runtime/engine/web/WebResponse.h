// What a finished web request gives back: status, body, the final reply's headers, and how it failed
// (if it did) with a readable error text. Built on the worker, read on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/web/WebHeader.h"

namespace engine {

enum class WebError {
    None,             // a whole reply with status below 400
    ConnectionError,  // no whole reply: refused, reset, closed mid-reply, name lookup, TLS
    ProtocolError,    // the server answered with status >= 400, or redirected past the limit
    TimedOut,         // the request's time-out ran out
    TooLarge,         // the reply body went over the request's cap
    Cancelled,        // aborted by the caller or by shutting the web service down
    BadUrl,           // not an http or https address, or not an address at all
    BadRequest,       // a header that cannot be sent (CR, LF or NUL in it, or an empty name)
};

// "None", "ConnectionError", ... for logs and test messages.
const char* WebErrorName(WebError error);

struct WebResponse {
    int StatusCode = 0;              // of the final reply; 0 when none arrived
    std::vector<std::uint8_t> Body;  // the whole reply body; empty unless a whole reply arrived
    std::vector<WebHeader> Headers;  // of the final reply (after redirects), in arrival order
    WebError Error = WebError::None;
    std::string ErrorText;  // empty on success

    bool IsSuccess() const { return Error == WebError::None; }
    // The first header of that name, compared without regard to case; nothing when absent.
    // The view lives as long as this response.
    std::optional<std::string_view> GetResponseHeader(std::string_view name) const;
    std::string_view BodyText() const;

    static WebResponse Failure(WebError error, std::string text);
};

}  // namespace engine
