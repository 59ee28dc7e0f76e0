// The game's reply handler for the server client: it keeps each reply's text on its request, turns a
// build-information reply into its record, and offers the two ways the game queues a request.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"
#include "framework/net/CommandDelegate.h"
#include "framework/net/NetData.h"

namespace qk::main {

// Main thread only. The game sends no server request in normal play; the handler is made (and so
// installed) the first time something uses Instance(), and the game's start-up installs it before the
// start-up scene is built, so that it is in place before any reply. A service singleton: the
// process-state reset destroys it, and it uninstalls itself then.
class CommandHandler final : public CommandDelegate, public Singleton<CommandHandler> {
public:
    // Makes the handler when there is none yet and installs it as CommandDelegate::Delegate, in place
    // of any other handler.
    static void Install();

    // The reply's "mData" text becomes nd.ResponseData, read as a BuildInfo for "hotter" (the text
    // stays when it does not read); socket replies are not stored. The server's "mError" changes
    // nothing here: the queue has routed failures already.
    void ExecuteCommand(NetData& nd, std::string_view data) override;
    // Puts a prepared request into the command queue.
    void AddCommand(const std::shared_ptr<NetData>& nd) override;
    // A socket request of that command and payload: no callback, not queued, asynchronous, JSON body.
    void AddCommand(std::string command, NetData::Payload data);
    // Registers the command queue's tick again.
    void RestarTimer();

private:
    friend class Singleton<CommandHandler>;
    CommandHandler();
    ~CommandHandler() override;
};

}  // namespace qk::main
