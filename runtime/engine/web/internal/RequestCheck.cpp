// URL and header checks without curl: a request is checked on the main thread while the worker may
// still be loading the library, so nothing here waits for it. What curl itself refuses beyond these
// rules fails in the transfer, as a bad URL too.
#include "runtime/engine/web/internal/RequestCheck.h"

#include <algorithm>
#include <string_view>

#include "runtime/engine/web/WebAddress.h"

namespace engine {
namespace {

// Control characters and blanks never belong in an address (curl refuses them as well); CR and LF
// would break the request line apart.
bool HasUnsendableAddressByte(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F;
    });
}

bool IsSendableHeaderText(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::optional<WebResponse> FindRequestFault(const WebRequest& request) {
    const WebAddressParts url = SplitWebAddress(request.Url);
    if (!url.Found || HasUnsendableAddressByte(request.Url))
        return WebResponse::Failure(WebError::BadUrl, "Bad URL: not a web address");
    const std::string scheme = LowerCase(url.Scheme);
    if (scheme != "http" && scheme != "https")
        return WebResponse::Failure(WebError::BadUrl,
                                    "Bad URL: scheme '" + scheme + "' is not http or https");
    if (url.Host.empty()) return WebResponse::Failure(WebError::BadUrl, "Bad URL: no host");
    for (const auto& header : request.Headers) {
        if (header.Name.empty() || !IsSendableHeaderText(header.Name) ||
            header.Name.find(':') != std::string::npos)
            return WebResponse::Failure(WebError::BadRequest,
                                        "Bad request header name (empty, or with ':', CR, LF or NUL)");
        if (!IsSendableHeaderText(header.Value))
            return WebResponse::Failure(WebError::BadRequest,
                                        "Bad value of request header '" + header.Name + "' (CR, LF or NUL)");
    }
    return std::nullopt;
}

std::string DescribeRequest(const WebRequest& request) {
    std::string out = WebMethodName(request.Method);
    out += ' ';
    const WebAddressParts url = SplitWebAddress(request.Url);
    if (!url.Found || HasUnsendableAddressByte(request.Url)) return out + "(bad URL)";
    out += LowerCase(url.Scheme) + "://";
    out += url.Host;
    if (!url.Port.empty()) (out += ':') += url.Port;
    out += url.Path.empty() ? std::string_view("/") : url.Path;
    return out;
}

}  // namespace engine
