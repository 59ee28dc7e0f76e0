// The base reply handler: one payload type per framework command.
#include "framework/net/CommandDelegate.h"

#include <string>

#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKDictionaryData.h"
#include "framework/core/QKValue.h"
#include "framework/net/CommandService.h"
#include "framework/net/NetData.h"
#include "framework/net/NetRecords.h"

namespace qk {

// The queue calls this before the request's callback, which then finds the payload in
// ResponseData. That is a std::any, so the callback must cast to exactly the type chosen here:
// "checkMail" yields a QKIntValue, not an int.
void CommandDelegate::ExecuteCommand(NetData& nd, std::string_view data) {
    const std::string& command = nd.Command;
    if (command == "findCondition") nd.DeSerialize<QKArray<QKCondition>>(data);
    else if (command == "findDictionaryApi") nd.DeSerialize<QKArray<QKDictionary>>(data);
    else if (command == "time") nd.DeSerialize<QKStringValue>(data);
    else if (command == "findNotice") nd.DeSerialize<QKArray<NoticeData>>(data);
    else if (command == "findMail") nd.DeSerialize<QKArray<QKMail>>(data);
    else if (command == "checkMail") nd.DeSerialize<QKIntValue>(data);
}

void CommandDelegate::AddCommand(const std::shared_ptr<NetData>& nd) {
    CommandService::Instance().AddExecuteCommand(nd);
}

namespace {
// Delegate is a static pointer that owns nothing, so it would go on pointing at the old handler
// after a reset. Initialising this constant registers the action that clears it.
const bool kResetAdded =
    ProcessStateResets::Add(ResetLayer::Framework, "CommandDelegate", [] { CommandDelegate::Delegate = nullptr; });
}  // namespace

}  // namespace qk
