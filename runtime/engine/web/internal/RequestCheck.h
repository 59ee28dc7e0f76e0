// Checks a web request before it reaches the worker (only http and https, headers that cannot
// break the request apart), and describes it for the log without query or credentials.
#pragma once

#include <optional>
#include <string>

#include "runtime/engine/web/WebRequest.h"
#include "runtime/engine/web/WebResponse.h"

namespace engine {

// The failure the request ends with at once, or nothing when it may be sent.
std::optional<WebResponse> FindRequestFault(const WebRequest& request);

// "GET https://host:port/path": what log lines name the request by; the query, the fragment and
// any user name or password stay out (they may hold secrets).
std::string DescribeRequest(const WebRequest& request);

}  // namespace engine
