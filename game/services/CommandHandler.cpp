// The game's reply handler: reply texts onto their requests, the build information, and queueing.
#include "game/services/CommandHandler.h"

#include "framework/core/BuildInfo.h"
#include "framework/net/CommandService.h"

namespace qk::main {

// Receives reply texts through the global CommandDelegate::Delegate pointer, which construction
// sets and destruction clears, and passes outgoing requests on to CommandService.
CommandHandler::CommandHandler() { CommandDelegate::Delegate = this; }

CommandHandler::~CommandHandler() {
    // Another handler may have taken the pointer in the meantime; clearing it unconditionally
    // would uninstall that one.
    if (CommandDelegate::Delegate == this) CommandDelegate::Delegate = nullptr;
}

// Making the instance already installs it through the constructor; the assignment counts when the
// instance exists but another delegate has taken its place.
void CommandHandler::Install() { CommandDelegate::Delegate = &Instance(); }

void CommandHandler::ExecuteCommand(NetData& nd, std::string_view data) {
    if (nd.RequestConnectType == ERequestConnectType::RCT_WSocket) return;
    nd.ResponseData = std::string(data);
    if (nd.Command == "hotter") nd.DeSerialize<BuildInfo>(data);
}

void CommandHandler::AddCommand(const std::shared_ptr<NetData>& nd) { CommandService::Instance().AddCommand(nd); }

void CommandHandler::AddCommand(std::string command, NetData::Payload data) {
    auto request = std::make_shared<NetData>(std::move(command), std::move(data), nullptr, false, true, true);
    request->RequestConnectType = ERequestConnectType::RCT_WSocket;
    CommandService::Instance().AddCommand(request);
}

void CommandHandler::RestarTimer() { CommandService::Instance().InitData(); }

}  // namespace qk::main
