// One request on the worker thread: the curl easy handle set up from a WebRequest, the reply
// collected from curl's callbacks (body under the size cap, final reply's headers), and the result.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/engine/web/WebRequest.h"
#include "runtime/engine/web/WebResponse.h"
#include "runtime/engine/web/internal/TransferProgress.h"

namespace engine {

// Worker thread only. Owns the easy handle and everything curl points at while it runs.
class CurlTransfer {
public:
    CurlTransfer(std::uint64_t id, WebRequest request, std::shared_ptr<TransferProgress> progress);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    std::uint64_t Id() const { return m_Id; }
    // Null when curl could not set the request up; SetupFailure() then tells why.
    CURL* Easy() const { return m_Easy; }
    WebResponse SetupFailure() const;
    // The result once curl reports the transfer done with this code.
    WebResponse Finish(CURLcode code);

private:
    bool Configure();
    void AppendHeaderLine(std::string_view line);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    std::uint64_t m_Id;
    WebRequest m_Request;  // curl reads the URL and the body from here while the transfer runs
    std::shared_ptr<TransferProgress> m_Progress;
    CURL* m_Easy = nullptr;
    curl_slist* m_HeaderList = nullptr;
    WebResponse m_Response;
    std::string m_StatusLine;  // "HTTP/1.1 404 Not Found" of the latest reply
    bool m_OverCap = false;    // the body callback refused bytes past MaxResponseBytes
    char m_ErrorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
