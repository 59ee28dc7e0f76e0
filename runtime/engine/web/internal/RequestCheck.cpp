// URL and header checks with libcurl's URL parser, so that what passes here is what curl will send.
#include "runtime/engine/web/internal/RequestCheck.h"

#include <curl/curl.h>

#include <memory>
#include <string_view>

namespace engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlPointer = std::unique_ptr<CURLU, UrlDeleter>;

// The named part of a parsed URL, empty when the URL has none.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

// Parsed without guessing a scheme: "example.com/x" is not an address.
UrlPointer ParseUrl(const std::string& text) {
    UrlPointer url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return nullptr;
    return url;
}

bool IsSendableHeaderText(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

std::optional<WebResponse> FindRequestFault(const WebRequest& request) {
    const UrlPointer url = ParseUrl(request.Url);
    if (!url) return WebResponse::Failure(WebError::BadUrl, "Bad URL: not a web address");
    const std::string scheme = UrlPart(url.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        return WebResponse::Failure(WebError::BadUrl,
                                    "Bad URL: scheme '" + scheme + "' is not http or https");
    if (UrlPart(url.get(), CURLUPART_HOST).empty())
        return WebResponse::Failure(WebError::BadUrl, "Bad URL: no host");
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
    const UrlPointer url = ParseUrl(request.Url);
    if (!url) return out + "(bad URL)";
    out += UrlPart(url.get(), CURLUPART_SCHEME) + "://" + UrlPart(url.get(), CURLUPART_HOST);
    const std::string port = UrlPart(url.get(), CURLUPART_PORT);
    if (!port.empty()) out += ":" + port;
    return out + UrlPart(url.get(), CURLUPART_PATH);
}

}  // namespace engine
