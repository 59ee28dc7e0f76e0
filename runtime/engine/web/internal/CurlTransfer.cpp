// Sets a curl easy handle up from a web request (http and https only, TLS verified, time-out,
// size cap, bounded redirects) and turns curl's outcome into a WebResponse.
#include "runtime/engine/web/internal/CurlTransfer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/engine/web/internal/CurlLibrary.h"

namespace engine {
namespace {

// Transfers are only made once the worker has opened curl.
const CurlLibrary& Curl() { return *LoadCurl(); }

constexpr const char* WebProtocols = "http,https";

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// "Name: value", or "Name;" for an empty value (curl drops "Name:" headers instead of sending them).
std::string HeaderLine(const WebHeader& header) {
    if (header.Value.empty()) return header.Name + ";";
    return header.Name + ": " + header.Value;
}

}  // namespace

CurlTransfer::CurlTransfer(std::uint64_t id, WebRequest request, std::shared_ptr<TransferProgress> progress)
    : m_Id(id), m_Request(std::move(request)), m_Progress(std::move(progress)) {
    m_Easy = Curl().curl_easy_init();
    if (m_Easy && !Configure()) {
        Curl().curl_easy_cleanup(m_Easy);
        m_Easy = nullptr;
    }
}

CurlTransfer::~CurlTransfer() {
    if (m_Easy) Curl().curl_easy_cleanup(m_Easy);
    Curl().curl_slist_free_all(m_HeaderList);
}

bool CurlTransfer::Configure() {
    bool ok = true;
    const auto set = [&](CURLoption option, auto value) {
        ok = ok && Curl().curl_easy_setopt(m_Easy, option, value) == CURLE_OK;
    };

    set(CURLOPT_URL, m_Request.Url.c_str());
    set(CURLOPT_PROTOCOLS_STR, WebProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, WebProtocols);
    set(CURLOPT_FOLLOWLOCATION, m_Request.MaxRedirects > 0 ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(m_Request.MaxRedirects));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);  // curl on a worker thread must not use signals for its time-outs
    if (m_Request.TimeoutSeconds > 0.0)
        set(CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(m_Request.TimeoutSeconds * 1000.0)));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_Request.MaxResponseBytes));
    set(CURLOPT_ERRORBUFFER, m_ErrorBuffer);
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_PRIVATE, this);

    const bool sendsBody =
        m_Request.Method == WebMethod::Post || m_Request.Method == WebMethod::Put || !m_Request.Body.empty();
    if (sendsBody) {
        // A null field pointer would make curl read the body from stdin, hence the empty text.
        static const char emptyBody[] = "";
        const void* body =
            m_Request.Body.empty() ? static_cast<const void*>(emptyBody) : m_Request.Body.data();
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_Request.Body.size()));
        set(CURLOPT_POSTFIELDS, body);
    }
    if (m_Request.Method != WebMethod::Get && m_Request.Method != WebMethod::Post)
        set(CURLOPT_CUSTOMREQUEST, WebMethodName(m_Request.Method));

    // Without "Expect:" curl waits for a "100 Continue" before sending larger bodies.
    bool hasExpect = false;
    for (const auto& header : m_Request.Headers) {
        hasExpect = hasExpect || HeaderNameEquals(header.Name, "Expect");
        m_HeaderList = Curl().curl_slist_append(m_HeaderList, HeaderLine(header).c_str());
        ok = ok && m_HeaderList;
    }
    if (!hasExpect) {
        m_HeaderList = Curl().curl_slist_append(m_HeaderList, "Expect:");
        ok = ok && m_HeaderList;
    }
    set(CURLOPT_HTTPHEADER, m_HeaderList);
    return ok;
}

WebResponse CurlTransfer::SetupFailure() const {
    return WebResponse::Failure(WebError::ConnectionError, "Web request could not be set up");
}

std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    auto& body = transfer.m_Response.Body;
    const std::size_t bytes = size * count;
    if (bytes > transfer.m_Request.MaxResponseBytes - body.size()) {
        transfer.m_OverCap = true;
        return 0;  // anything but the byte count stops the transfer
    }
    body.insert(body.end(), data, data + bytes);
    curl_off_t expected = -1;
    if (Curl().curl_easy_getinfo(transfer.m_Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) == CURLE_OK &&
        expected > 0)
        transfer.m_Progress->ExpectedBytes.store(static_cast<std::uint64_t>(expected),
                                                 std::memory_order_relaxed);
    transfer.m_Progress->DownloadedBytes.store(body.size(), std::memory_order_relaxed);
    return bytes;
}

std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<CurlTransfer*>(self)->AppendHeaderLine(std::string_view(data, size * count));
    return size * count;
}

void CurlTransfer::AppendHeaderLine(std::string_view line) {
    // Each reply (a redirect, a "100 Continue", the final one) starts with its status line; only the
    // final reply's headers are kept.
    if (line.starts_with("HTTP/")) {
        m_StatusLine = TrimBlanks(line);
        m_Response.Headers.clear();
        return;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    m_Response.Headers.push_back(
        {std::string(TrimBlanks(line.substr(0, colon))), std::string(TrimBlanks(line.substr(colon + 1)))});
}

WebResponse CurlTransfer::Finish(CURLcode code) {
    WebResponse response = std::move(m_Response);
    long status = 0;
    Curl().curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &status);
    response.StatusCode = static_cast<int>(status);
    const std::string detail = m_ErrorBuffer[0] ? std::string(m_ErrorBuffer) : Curl().curl_easy_strerror(code);

    if (m_OverCap || code == CURLE_FILESIZE_EXCEEDED) {
        response.Error = WebError::TooLarge;
        response.ErrorText =
            "Reply larger than the cap of " + std::to_string(m_Request.MaxResponseBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.Error = WebError::TimedOut;
        response.ErrorText = "Request timeout: " + detail;
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        response.Error = WebError::ProtocolError;
        response.ErrorText = "Redirect limit exceeded: " + detail;
    } else if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL) {
        response.Error = WebError::BadUrl;
        response.ErrorText = "Bad URL: " + detail;
    } else if (code != CURLE_OK) {
        response.Error = WebError::ConnectionError;
        response.ErrorText = detail;
    } else if (status >= 400) {
        response.Error = WebError::ProtocolError;  // the error reply's body and headers stay readable
        response.ErrorText = m_StatusLine.empty() ? "HTTP error " + std::to_string(status) : m_StatusLine;
    }
    // A reply cut short is no reply: only a whole body (of a success or an HTTP error) is kept.
    if (response.Error != WebError::None && response.Error != WebError::ProtocolError) response.Body.clear();
    return response;
}

}  // namespace engine
