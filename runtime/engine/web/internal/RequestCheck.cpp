// URL and header checks with libcurl's URL parser, so that what passes here is what curl will send.
#include "runtime/engine/web/internal/RequestCheck.h"

#include <memory>
#include <string_view>

#include "runtime/engine/web/internal/CurlLibrary.h"

namespace engine {
namespace {

// Only called once LoadCurl has succeeded.
struct UrlDeleter {
    void operator()(CURLU* url) const { LoadCurl()->curl_url_cleanup(url); }
};
using UrlPointer = std::unique_ptr<CURLU, UrlDeleter>;

// The named part of a parsed URL, empty when the URL has none.
std::string UrlPart(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl.curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl.curl_free(text);
    return out;
}

// Parsed without guessing a scheme: "example.com/x" is not an address.
UrlPointer ParseUrl(const CurlLibrary& curl, const std::string& text) {
    UrlPointer url(curl.curl_url());
    if (!url || curl.curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return nullptr;
    return url;
}

bool IsSendableHeaderText(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

std::optional<WebResponse> FindRequestFault(const WebRequest& request) {
    // Waits for the worker thread if it is still loading curl.
    const CurlLibrary* curl = LoadCurl();
    if (!curl) return WebResponse::Failure(WebError::ConnectionError, "Web requests are unavailable (no curl library)");
    const UrlPointer url = ParseUrl(*curl, request.Url);
    if (!url) return WebResponse::Failure(WebError::BadUrl, "Bad URL: not a web address");
    const std::string scheme = UrlPart(*curl, url.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        return WebResponse::Failure(WebError::BadUrl,
                                    "Bad URL: scheme '" + scheme + "' is not http or https");
    if (UrlPart(*curl, url.get(), CURLUPART_HOST).empty())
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
    const CurlLibrary* curl = LoadCurl();
    const UrlPointer url = curl ? ParseUrl(*curl, request.Url) : nullptr;
    if (!url) return out + "(bad URL)";
    out += UrlPart(*curl, url.get(), CURLUPART_SCHEME) + "://" + UrlPart(*curl, url.get(), CURLUPART_HOST);
    const std::string port = UrlPart(*curl, url.get(), CURLUPART_PORT);
    if (!port.empty()) out += ":" + port;
    return out + UrlPart(*curl, url.get(), CURLUPART_PATH);
}

}  // namespace engine
