// The replaceable reply handler of the command queue: it reads each matched reply's payload into its
// request. The base handler knows the payload types of the framework's own commands.
#pragma once

#include <memory>
#include <string_view>

namespace qk {

class NetData;

// Main thread only. The installed handler (Delegate) is not owned by the queue and must outlive its
// installation; the game's handler installs itself when it is created.
class CommandDelegate {
public:
    static inline CommandDelegate* Delegate = nullptr;

    virtual ~CommandDelegate() = default;

    // One matched, successful reply: `data` is the reply's "mData" as JSON text. The base reads the
    // payload of "findCondition", "findDictionaryApi", "time", "findNotice", "findMail" and
    // "checkMail" into nd.ResponseData; other commands are left as they are.
    virtual void ExecuteCommand(NetData& nd, std::string_view data);
    // Hands a request to the command queue (CommandService::AddExecuteCommand).
    virtual void AddCommand(const std::shared_ptr<NetData>& nd);
    // A failed request (a server error or a time-out); nothing in the base.
    virtual void ErrorCommand(NetData& nd) {}
};

}  // namespace qk
