// The game's reply handler: it installs itself, keeps reply texts on their requests (not for socket
// requests), reads the build information, queues socket requests, and re-registers the queue's tick.
#include <gtest/gtest.h>

#include "framework/core/BuildInfo.h"
#include "framework/core/GameEntryBase.h"
#include "framework/net/QKSocketInterface.h"
#include "game/services/CommandHandler.h"
#include "runtime/timer/TimerScheduler.h"
#include "tests/support/ProcessStateGuard.h"

namespace qk::main {
namespace {

TEST(CommandHandler, InstallsItselfAndKeepsReplyTexts) {
    CommandHandler& handler = CommandHandler::Instance();
    EXPECT_EQ(CommandDelegate::Delegate, &handler);

    const struct {
        const char* Command;
        ERequestConnectType Channel;
        const char* Data;
        bool Stored;
    } cases[] = {
        {"login", ERequestConnectType::RCT_Http, R"({"mError":5,"gold":1})", true},
        {"login", ERequestConnectType::RCT_Http, "", true},
        {"push", ERequestConnectType::RCT_WSocket, R"({"gold":1})", false},
    };
    for (const auto& c : cases) {
        NetData request(c.Command, std::nullopt, nullptr, false, true, true);
        request.RequestConnectType = c.Channel;
        handler.ExecuteCommand(request, c.Data);
        const auto* text = std::any_cast<std::string>(&request.ResponseData);
        EXPECT_EQ(text != nullptr, c.Stored) << c.Command;
        if (text) {
            EXPECT_EQ(*text, c.Data);
        }
    }

    NetData hotter("hotter", std::nullopt, nullptr, false, true, true);
    handler.ExecuteCommand(hotter, R"({"mGameVersion":"1.2.0","mStronger":1})");
    const auto* info = std::any_cast<BuildInfo>(&hotter.ResponseData);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GameVersion(), "1.2.0");
    EXPECT_EQ(info->Stronger(), 1);
}

class RecordingSocket : public QKSocketInterface {
public:
    std::vector<NetData> Sent;
    void SendMsg(NetData& netData) override { Sent.push_back(netData); }
};

TEST(CommandHandler, QueuesSocketRequestsAndRestartsTheQueueTick) {
    timer::TimerScheduler timers;
    const support::ProcessStateGuard reset;  // the queue lets go of the scheduler before it goes
    GameEntryBase::Timer = &timers;
    RecordingSocket socket;
    QKSocketInterface::Install(&socket);
    CommandHandler::Instance().AddCommand("push", NetData::ToPayload(3));
    CommandHandler::Instance().AddCommand("push", NetData::ToPayload(4));
    QKSocketInterface::Install(nullptr);
    ASSERT_EQ(socket.Sent.size(), 2u);  // socket requests skip the duplicate rule
    const NetData& sent = socket.Sent[0];
    EXPECT_EQ(sent.Command, "push");
    EXPECT_EQ(sent.BodyText(), "3");
    EXPECT_FALSE(sent.Queue);
    EXPECT_TRUE(sent.Asyn);
    EXPECT_FALSE(static_cast<bool>(sent.CallBackFc));

    CommandHandler::Instance().RestarTimer();
    CommandHandler::Instance().RestarTimer();
    EXPECT_EQ(timers.RunningCount(), 1);  // the tick is replaced, not doubled
}

}  // namespace
}  // namespace qk::main
