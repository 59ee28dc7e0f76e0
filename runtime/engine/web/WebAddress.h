// Checks and pieces of web addresses that game code builds from configuration and player data: the
// trusted-address rule for replies the game acts on, and percent-encoding of a query value.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// True for an https:// address with something after the scheme, and for a plain http:// address whose
// host is this machine's loopback (127.0.0.1, localhost, [::1]) without user information: a reply the
// game trusts must come over verified TLS, or from a test server on this machine. Scheme and host are
// compared without regard to case.
bool IsTrustedAddress(std::string_view address);

// The text with every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) written as %XX (upper-case
// hex), so that it stays one value inside a query.
std::string PercentEncode(std::string_view text);

}  // namespace engine
