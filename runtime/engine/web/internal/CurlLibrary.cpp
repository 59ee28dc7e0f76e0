// Opens libcurl once and takes its calls by name.
#include "runtime/engine/web/internal/CurlLibrary.h"

#include <string>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/core/RuntimeLibrary.h"

namespace engine {
namespace {

// Fills the table of function pointers from the shared library, then starts curl through that same
// table, so the order matters. LoadCurl keeps the outcome of the single run: a failure is not
// retried, and callers get null instead of a half-filled table.
bool Open(CurlLibrary& curl) {
    RuntimeLibrary library;
    std::string error;
    bool ok = library.Open("libcurl.so.4", error);
// The && skips the lookups after a first failure, so error keeps that failure's text: with
// curl_multi_poll missing, the six calls below it are not looked up.
#define SNAKE_TAKE_CURL(name) ok = ok && library.Take(#name, curl.name, error)
    SNAKE_TAKE_CURL(curl_global_init);
    SNAKE_TAKE_CURL(curl_easy_init);
    SNAKE_TAKE_CURL(curl_easy_cleanup);
    SNAKE_TAKE_CURL(curl_easy_setopt);
    SNAKE_TAKE_CURL(curl_easy_getinfo);
    SNAKE_TAKE_CURL(curl_easy_strerror);
    SNAKE_TAKE_CURL(curl_free);
    SNAKE_TAKE_CURL(curl_slist_append);
    SNAKE_TAKE_CURL(curl_slist_free_all);
    SNAKE_TAKE_CURL(curl_multi_init);
    SNAKE_TAKE_CURL(curl_multi_cleanup);
    SNAKE_TAKE_CURL(curl_multi_add_handle);
    SNAKE_TAKE_CURL(curl_multi_remove_handle);
    SNAKE_TAKE_CURL(curl_multi_perform);
    SNAKE_TAKE_CURL(curl_multi_poll);
    SNAKE_TAKE_CURL(curl_multi_wakeup);
    SNAKE_TAKE_CURL(curl_multi_info_read);
    SNAKE_TAKE_CURL(curl_url);
    SNAKE_TAKE_CURL(curl_url_cleanup);
    SNAKE_TAKE_CURL(curl_url_get);
    SNAKE_TAKE_CURL(curl_url_set);
#undef SNAKE_TAKE_CURL
    if (!ok) {
        Log::Error("Web requests: " + error + "; every request will fail");
        return false;
    }
    // Reached only with every pointer taken, which is why curl_easy_strerror can be called for the
    // message below.
    const CURLcode started = curl.curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) {
        Log::Error(std::string("Web requests: curl_global_init failed: ") + curl.curl_easy_strerror(started));
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* LoadCurl() {
    // Static storage, so callers may keep the returned address.
    static CurlLibrary curl;
    static const bool opened = Open(curl);  // a thread-safe once: other callers wait for the first
    return opened ? &curl : nullptr;
}

}  // namespace engine
