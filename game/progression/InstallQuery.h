// The cross-promotion service's install query: whether the promoted app is installed for a player,
// asked by a GET of "/dl/offer/queryInstall?user_id=<id>" and answered {"code", "msg", "install"}.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class WebService;
}

namespace qk::main {

// The reply; the install counts only with code 0 and install true.
struct NetDownLoadAppData {
    int code = -1;  // 0: the service answered the query
    std::string msg;
    bool install = false;

    bool IsInstalled() const { return code == 0 && install; }
};

// Main thread only. The service's address is a deployment setting: the configuration's custom value
// "InstallQueryUrl" (scheme and host, e.g. "https://promo.example.com"); empty, nothing is asked.
// Only https is accepted (plain http for this machine's loopback), the user id is percent-encoded,
// the reply is capped and must be exactly the expected object.
class InstallQuery {
public:
    static constexpr const char* AddressKey = "InstallQueryUrl";
    static constexpr std::string_view Path = "/dl/offer/queryInstall?user_id=";
    static inline double TimeoutSeconds = 5.0;  // whole request; tests shorten it
    static constexpr std::size_t MaxReplyBytes = 4096;

    enum class Outcome {
        Installed,     // code 0, install true
        NotInstalled,  // a well-formed reply that does not confirm the install
        Failed,        // no reply, a refused or unreadable one
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string text;  // the reply body, or the transport error's text
    };

    // Tests hand in their own web service; otherwise the running engine's.
    static inline engine::WebService* WebServiceOverride = nullptr;

    // The configured address; empty when none is set.
    static std::string ConfiguredAddress();
    // The query's address for the user id; nothing (logged) when the base is empty or not trusted.
    static std::optional<std::string> QueryUrl(std::string_view base, std::string_view userId);
    // The reply read strictly: a JSON object with an integer "code", a text "msg" and a flag "install";
    // anything else is nothing.
    static std::optional<NetDownLoadAppData> ReadReply(std::string_view body);
    // Sends the query; `done` runs once on the main thread with the outcome, never inside this call.
    // False (nothing sent, `done` dropped) without an address, a trusted one or a web service.
    static bool Send(std::string_view userId, std::function<void(const Result&)> done);
};

}  // namespace qk::main
