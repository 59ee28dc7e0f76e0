// The address split, the trusted-address rule and query-value encoding.
#include "runtime/engine/web/WebAddress.h"

#include <algorithm>

namespace engine {
namespace {

// Cuts addresses into views without copying, decides which addresses are accepted for replies the
// game acts on, and encodes query values. The address rule settles https by prefix alone and uses
// the split only for plain http, where the host matters. The character helpers are plain ASCII and
// ignore the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool IsSchemeCharacter(char c, bool first) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

WebAddressParts SplitWebAddress(std::string_view address) {
    WebAddressParts parts;
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return parts;
    for (std::size_t i = 0; i < schemeEnd; ++i)
        if (!IsSchemeCharacter(address[i], i == 0)) return parts;
    parts.Found = true;
    parts.Scheme = address.substr(0, schemeEnd);
    const std::string_view rest = address.substr(schemeEnd + 3);
    // With no delimiter the search gives npos, and min turns that into the whole length, which the
    // later substr needs as a valid start.
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    // The last '@' counts, so "a@b@host" has the host "host".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        parts.HasUserInfo = true;
        authority.remove_prefix(at + 1);
    }
    std::size_t hostEnd = authority.find(':');
    // An IPv6 literal has colons of its own, so the port is looked for only after the closing
    // bracket: "[::1]:80" gives hostEnd 5.
    if (authority.starts_with("[")) {
        const std::size_t closing = authority.find(']');
        hostEnd = closing == std::string_view::npos ? 0 : closing + 1;
    }
    // Without a colon hostEnd is npos, which takes the whole authority and skips the port.
    parts.Host = authority.substr(0, hostEnd);
    if (hostEnd < authority.size() && authority[hostEnd] == ':') parts.Port = authority.substr(hostEnd + 1);
    const std::string_view afterAuthority = rest.substr(authorityEnd);
    parts.Path = afterAuthority.substr(0, afterAuthority.find_first_of("?#"));
    return parts;
}

bool IsTrustedAddress(std::string_view address) {
    constexpr std::string_view kHttps = "https://";
    // The bare prefix is 8 characters long and is refused.
    if (StartsWithIgnoringCase(address, kHttps)) return address.size() > kHttps.size();
    if (!StartsWithIgnoringCase(address, "http://")) return false;
    const WebAddressParts parts = SplitWebAddress(address);
    if (parts.HasUserInfo) return false;
    return parts.Host == "127.0.0.1" || EqualsIgnoringCase(parts.Host, "localhost") || parts.Host == "[::1]";
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace engine
