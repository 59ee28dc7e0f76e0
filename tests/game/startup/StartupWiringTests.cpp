// What the real start-up scene puts in place for the rest of the run: server requests leave as the game
// server's form post and their replies reach the game's reply handler; a pause or a quit flushes the
// saved records to disk; the lower services' links reach the upper services they stand for.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "framework/core/KeyValueSettingHelper.h"
#include "framework/core/StringUtils.h"
#include "framework/net/CommandDelegate.h"
#include "framework/net/CommandService.h"
#include "framework/net/NetService.h"
#include "game/battle/GameService.h"
#include "game/data/ConstantDataKey.h"
#include "game/progression/PlayContext.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/progression/SkinLedger.h"
#include "game/sdk/SDKManager.h"
#include "game/services/PlayerProgress.h"
#include "game/services/CommandHandler.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/storage/KeyValueStore.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

using testing::StartupTestWorld;

// Answers every POST of "/login.action" with the reply set beforehand, in the server's text form, and
// keeps what the last request carried.
class LoopbackLoginServer {
public:
    LoopbackLoginServer() {
        m_Server.Post("/login.action", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(m_Mutex);
            m_Body = request.body;
            m_ContentType = request.get_header_value("Content-Type");
            m_LibEncoding = request.get_header_value("lib-encoding");
            response.set_content(StringUtils::CompressString(m_Reply), "text/plain");
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackLoginServer() {
        m_Server.stop();
        m_Thread.join();
    }
    LoopbackLoginServer(const LoopbackLoginServer&) = delete;
    LoopbackLoginServer& operator=(const LoopbackLoginServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }
    void SetReply(std::string reply) {
        const std::lock_guard lock(m_Mutex);
        m_Reply = std::move(reply);
    }
    std::string Body() const { return Locked(m_Body); }
    std::string ContentType() const { return Locked(m_ContentType); }
    std::string LibEncoding() const { return Locked(m_LibEncoding); }

private:
    std::string Locked(const std::string& value) const {
        const std::lock_guard lock(m_Mutex);
        return value;
    }

    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    mutable std::mutex m_Mutex;
    std::string m_Reply;
    std::string m_Body;
    std::string m_ContentType;
    std::string m_LibEncoding;
};

TEST(StartupWiringTest, ServerRequestsGoOutAsTheServersFormPostAndRepliesReachTheGamesHandler) {
    LoopbackLoginServer server;
    StartupTestWorld world;
    world.RunUntil([&] { return GameEntryBase::Event != nullptr; });
    ASSERT_EQ(CommandDelegate::Delegate, &CommandHandler::Instance());

    // A queue and transport of the test's own over the scene's framework, so that no singleton keeps
    // this run's components.
    CommandService queue;
    NetService transport;
    transport.InitData();
    transport.UseCommandService(queue);
    queue.SetHttpSender([&](NetData& request) { transport.HttpUrl(request); });
    int calls = 0;
    CallBackStatus status = CallBackStatus::CALL_FALIED;
    auto request = std::make_shared<NetData>("login", std::nullopt,
                                             [&](CallBackStatus s, NetData&) {
                                                 ++calls;
                                                 status = s;
                                             },
                                             false, true, true);
    request->UrlStr = server.Url();
    server.SetReply(R"({"responseMsg":{"mCommand":"login","mTimestamp":")" + std::to_string(request->Index) +
                    R"(","mData":{"mError":0,"gold":5}}})");
    queue.AddCommand(request);
    world.RunUntil([&] {
        queue.ExecuteCommand();
        return calls > 0;
    });

    EXPECT_EQ(server.LibEncoding(), "libVuGameZip");
    EXPECT_EQ(server.ContentType(), "application/x-www-form-urlencoded");
    EXPECT_TRUE(server.Body().starts_with("requestMsg%3d")) << server.Body();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(status, CallBackStatus::CALL_SUCCESS);
    // The framework's base handler keeps nothing for this command; the game's keeps the reply text.
    const auto* stored = std::any_cast<std::string>(&request->ResponseData);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, R"({"mError":0,"gold":5})");
}

// The records live in a store of the test's own, which saves only when the game flushes its settings.
TEST(StartupWiringTest, APauseAndAQuitLeaveTheRecordsOnDisk) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / engine::KeyValueStore::FileName;
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetAutoSaveInterval(0.0);
    const auto onDisk = [&](std::string_view key) {
        engine::KeyValueStore reader;
        reader.Open(file);
        return reader.GetString(key);
    };
    StartupTestWorld world(std::make_unique<KeyValueSettingHelper>(store));
    world.RunToMain();
    ASSERT_TRUE(world.InMain()) << "stopped in " << world.CurrentProcedure();
    const std::string goods = world.Framework().Setting().GetString(Constant::DataKey::GoodsData);
    ASSERT_FALSE(goods.empty());

    const struct {
        const char* Name;
        std::function<void()> Notice;
    } cases[] = {
        {"pause", [&] { world.Engine().Loop().NotifyApplicationPause(true); }},
        {"quit", [&] { world.Engine().Loop().NotifyApplicationQuit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        world.Framework().Setting().SetString("StartupWiringTest", c.Name);
        ASSERT_TRUE(store.HasUnsavedChanges());
        c.Notice();
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_EQ(onDisk("StartupWiringTest"), c.Name);
        EXPECT_EQ(onDisk(Constant::DataKey::GoodsData), goods);
    }
}

// An unlinked slot answers a default and grants nothing without a word, so each link is followed to the
// upper service in a started game.
TEST(StartupWiringTest, TheLowerServicesReachTheUpperOnesThroughTheirLinks) {
    StartupTestWorld world;
    world.RunToMain();
    ASSERT_TRUE(world.InMain()) << "stopped in " << world.CurrentProcedure();
    SkinService& skins = SkinService::Instance();
    const int starterSkin = SDKManager::Instance().StrterTaskRewardSkinId;
    ASSERT_FALSE(skins.HasSkinById(starterSkin));

    PropService::Instance().AddProp(PropService::StarterTaskSkin, 1);
    EXPECT_TRUE(skins.HasSkinById(starterSkin)) << "the goods' skin is granted by the skin service";
    EXPECT_TRUE(SkinLedger::Instance().HasSkinById(starterSkin));
    EXPECT_EQ(SkinLedger::Instance().WornSkinId(), skins.SnakeSkinData().mSkinId);
    EXPECT_EQ(SkinLedger::Instance().GetSkinNums(), skins.GetSkinNums());

    GameService::Instance().SetCurrentMode(GameMode::TeamMode);
    EXPECT_EQ(PlayContext::Instance().CurrentMode(), GameMode::TeamMode);
    PlayerService::Instance().userData.mPlayGameNums = 7;
    EXPECT_EQ(PlayerProgress::Instance().FinishedBattles(), 7);
}

}  // namespace
}  // namespace qk::main
