// Checks and pieces of web addresses that game code builds from configuration and player data: the
// address split into its parts, the trusted-address rule for replies the game acts on, and
// percent-encoding of a query value.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The parts of "scheme://user@host:port/path?query#fragment", as views into the address. `Found` is
// false when the address does not start with a scheme and "://". A host in brackets (an IPv6
// literal) keeps them; a bracket left open gives an empty host.
struct WebAddressParts {
    bool Found = false;
    bool HasUserInfo = false;  // an '@' in the authority, even with nothing before it
    std::string_view Scheme;   // as written: compare without regard to case
    std::string_view Host;
    std::string_view Port;     // empty when none is given
    std::string_view Path;     // empty when none is given; neither query nor fragment
};
WebAddressParts SplitWebAddress(std::string_view address);

// True for an https:// address with something after the scheme, and for a plain http:// address whose
// host is this machine's loopback (127.0.0.1, localhost, [::1]) without user information: a reply the
// game trusts must come over verified TLS, or from a test server on this machine. Scheme and host are
// compared without regard to case.
bool IsTrustedAddress(std::string_view address);

// The text with every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) written as %XX (upper-case
// hex), so that it stays one value inside a query.
std::string PercentEncode(std::string_view text);

}  // namespace engine
