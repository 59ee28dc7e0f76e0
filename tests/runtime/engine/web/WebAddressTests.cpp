// Web addresses split into their parts (which the request check and the log lines rely on) and the
// trusted-address rule.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/web/WebAddress.h"

namespace engine {
namespace {

TEST(WebAddress, SplitsIntoSchemeHostPortAndPath) {
    struct Case {
        const char* address;
        bool found;
        bool userInfo;
        const char* scheme;
        const char* host;
        const char* port;
        const char* path;
    };
    const Case cases[] = {
        {"https://example.com/a/b?q=1#f", true, false, "https", "example.com", "", "/a/b"},
        {"HTTP://u:p@Host:8080?x", true, true, "HTTP", "Host", "8080", ""},
        {"http://a@b@host/x", true, true, "http", "host", "", "/x"},
        {"http://[::1]:99/p#frag", true, false, "http", "[::1]", "99", "/p"},
        {"http://[::1/p", true, false, "http", "", "", "/p"},
        {"http://", true, false, "http", "", "", ""},
        {"127.0.0.1/echo", false, false, "", "", "", ""},
        {"://host/", false, false, "", "", "", ""},
        {"1http://host/", false, false, "", "", "", ""},
        {"", false, false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        const WebAddressParts parts = SplitWebAddress(c.address);
        EXPECT_EQ(parts.Found, c.found) << c.address;
        EXPECT_EQ(parts.HasUserInfo, c.userInfo) << c.address;
        EXPECT_EQ(parts.Scheme, c.scheme) << c.address;
        EXPECT_EQ(parts.Host, c.host) << c.address;
        EXPECT_EQ(parts.Port, c.port) << c.address;
        EXPECT_EQ(parts.Path, c.path) << c.address;
    }
}

TEST(WebAddress, TrustsVerifiedTlsAndPlainLoopbackOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/", true},     {"HTTPS://x", true},          {"https://", false},
        {"http://127.0.0.1:8080/x", true},  {"http://LocalHost/", true},  {"http://[::1]:1/", true},
        {"http://user@127.0.0.1/", false},  {"http://example.com/", false}, {"http://127.0.0.1.evil/", false},
        {"ftp://127.0.0.1/", false},
    };
    for (const auto& [address, trusted] : cases) EXPECT_EQ(IsTrustedAddress(address), trusted) << address;
}

}  // namespace
}  // namespace engine
