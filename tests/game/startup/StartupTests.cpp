// The start-up from the real scene and the shipped data to the main procedure, and its two failure
// paths: a language whose dictionary is missing falls back to English, and a broken table stops on the
// start-up dialog, whose retry then gets through.
#include <gtest/gtest.h>

#include "framework/core/EntityExtensionBase.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/MapService.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/QKDataTableNameList.h"
#include "game/progression/RedDotDao.h"
#include "game/progression/TaskService.h"
#include "game/sdk/SDKManager.h"
#include "game/startup/StartupDialog.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

using testing::AssetOverlay;
using testing::StartupTestWorld;

// Boots the start-up world, over the build's assets or an overlay with one file changed, and reads
// back the procedures, tables, settings, services and log. RunToMain also returns when its time
// limit runs out, so the tests check InMain afterwards and print the procedure the run stopped in.
// Where there is an overlay it is declared before the world, so its folder is still there while
// the engine shuts down.
TEST(StartupTest, ReachesTheMainProcedureWithTheShippedData) {
    // Set to true on purpose: the check for false further down then proves that the start-up
    // cleared it.
    GameService::Instance().CanMove = true;
    StartupTestWorld world;
    world.RunToMain();
    ASSERT_TRUE(world.InMain()) << "stopped in " << world.CurrentProcedure();
    // The order is sampled once after each frame and grows only when the procedure changes, so
    // this also requires each of the five to be current at the end of at least one frame.
    EXPECT_EQ(world.ProcedureOrder(),
              (std::vector<std::string>{"qk::main::ProcedureLaunch", "qk::main::ProcedureSplash",
                                        "qk::main::ProcedureCheckVersion", "qk::main::ProcedurePreload",
                                        "qk::main::ProcedureMain"}));
    // The equal count rules out extra tables, and the loop below rules out missing or empty ones.
    EXPECT_EQ(world.Framework().DataTable().Count(), static_cast<int>(QKDataTableNameList::DataTableNames.size()));
    for (const std::string_view name : QKDataTableNameList::DataTableNames) {
        // Tables are registered under a prefixed name: SkinInfo in the list is looked up as
        // QK.Main.QKSkinInfo.
        const appfw::DataTableBase* table = world.Framework().DataTable().GetDataTable("QK.Main.QK" + std::string(name));
        ASSERT_NE(table, nullptr) << name;
        EXPECT_GT(table->Count(), 0) << name;
    }
    EXPECT_EQ(world.Framework().Localization().GetString("1001"), "OK");
    EXPECT_EQ(world.Framework().Setting().GetString("Setting.Language"), "English");

    // The services' start-up set-up.
    EXPECT_FALSE(GameService::Instance().CanMove);
    EXPECT_EQ(GameService::Instance().PlayerGameNum, GameService::Instance().ShowTryUseFrequency);
    ASSERT_NE(FakeAIManager::Instance, nullptr);
    EXPECT_FALSE(FakeAIManager::Instance->Start);
    EXPECT_LT(EntityExtensionBase::GenerateSerialId(nullptr), -1) << "-1 stays the player's snake's";
    // A 450 camera on the 1280 x 720 headless output: ceil(450 x 16/9 / 512) + 2 by ceil(450 / 512) + 2.
    EXPECT_EQ(MapService::Instance().ShowMapSize, (MapShowSize{4, 3}));
    EXPECT_EQ(world.Log().Count(engine::LogType::Error), 0);
}

TEST(StartupTest, MissingDictionaryFallsBackToEnglishAndSavesIt) {
    // Empty content leaves the file out of the overlay, so the French dictionary is missing while
    // all other assets are linked.
    AssetOverlay assets(AssetOverlay::Files{{"GameMain/QKResources/Localization/French/Dictionaries/Default.json", ""}});
    // The setting is stored in the helper before the engine is created, so the launch already
    // finds French.
    StartupTestWorld world(assets.Path(), {{"Setting.Language", "French"}});
    world.RunToMain();
    ASSERT_TRUE(world.InMain()) << "stopped in " << world.CurrentProcedure();
    // The fallback has to reach three places: the SDK manager's language, the saved setting and
    // the loaded texts.
    EXPECT_EQ(SDKManager::Instance().mLanguageType, LanguageType::English);
    EXPECT_EQ(world.Framework().Setting().GetString("Setting.Language"), "English");
    EXPECT_EQ(world.Framework().Localization().GetString("1001"), "OK");
    // The failed load is still logged as an error, which is why this test does not ask for a log
    // without errors.
    EXPECT_TRUE(world.Log().Has(engine::LogType::Error, "Can not load dictionary"));
}

// A first start: every service has made and saved its record, the badges were counted after the goods
// were loaded, and from the main procedure on every tick of the entry is a second of the online task.
TEST(StartupTest, FirstStartSavesEveryServiceRecordAndTheTickFeedsTheOnlineTask) {
    StartupTestWorld world;
    world.RunToMain();
    ASSERT_TRUE(world.InMain()) << "stopped in " << world.CurrentProcedure();
    using Key = Constant::DataKey;
    for (const std::string_view key : {Key::GoodsData, Key::ChallengeSystem, Key::QKPlayerDataKey, Key::SevendayTaskData,
                                       Key::OnLineTaskData, Key::UsetData, Key::SettingData, Key::BuffData,
                                       Key::CommonData, Key::NewSkinData, Key::ReactionGroupData}) {
        EXPECT_FALSE(world.Framework().Setting().GetString(key).empty()) << key;
    }
    // Compared as text, so the order of the keys and the lack of spaces matter as well as the
    // amounts.
    EXPECT_EQ(world.Framework().Setting().GetString(Key::GoodsData), R"({"11001":300,"11002":1,"11003":1,"11004":1})");
    EXPECT_EQ(RedDotDao::Instance().GetRedDotNum(1002), 1) << "one slots ticket of the starting goods";
    EXPECT_EQ(RedDotDao::Instance().GetRedDotNum(1004), 1) << "one wheel spin of the starting goods";

    const qk::main::OnLineTaskData* online = TaskService::Instance().OnLineTaskData();
    ASSERT_NE(online, nullptr);
    // Copied as a number, because the record itself changes while the world runs.
    const std::int64_t before = online->onLineTime;
    const float start = engine::Time::GetTime();
    // Waits on game time, not on the wall clock: at 1/60 second a frame, five seconds are about
    // 300 frames. The check below is exact, so a tick that is missed or counted twice fails it.
    world.RunUntil([start] { return engine::Time::GetTime() >= start + 5.0f; });
    EXPECT_EQ(TaskService::Instance().OnLineTaskData()->onLineTime, before + 5);
    EXPECT_EQ(world.Log().Count(engine::LogType::Error), 0);
}

TEST(StartupTest, BrokenTableStopsOnTheDialogAndRetryGetsThrough) {
    const std::string skinTable = "GameMain/QKResources/DataTables/Bytes/SkinInfo.bytes";
    // Written as a real file in the overlay's own folder, in place of the link to the build's
    // table.
    AssetOverlay assets(AssetOverlay::Files{{skinTable, "not a table"}});
    StartupTestWorld world(assets.Path());
    // Waits for the dialog, since the main procedure cannot be reached yet and RunToMain would use
    // up its whole time limit.
    world.RunUntil([] { return StartupDialog::IsWaiting(); });
    EXPECT_EQ(world.CurrentProcedure(), "qk::main::ProcedurePreload");
    EXPECT_TRUE(world.Log().Has(engine::LogType::Error, "Start-up dialog: Can not load the game data: SkinInfo. [Retry] [Quit]"));

    // Repairs the table while the game waits on the dialog. The broken file has to go first,
    // because a link cannot be created over an existing path; the removal touches only the
    // overlay's file, not the build's.
    std::filesystem::remove(assets.Path() / skinTable);
    std::filesystem::create_symlink(testing::BuildAssets() / skinTable, assets.Path() / skinTable);
    engine::GameObject* dialog = world.Engine().Loop().ActiveScene().Find("UI Form Instances/ConfirmForm");
    ASSERT_NE(dialog, nullptr) << "the dialog is shown";
    engine::Transform* retry = dialog->transform().Find("Panel/ConfirmButton");
    ASSERT_NE(retry, nullptr);
    // Presses the button component directly, so no pointer input or layout is involved.
    retry->gameObject().GetComponent<engine::Button>()->Press();
    // The same world carries on from the preload procedure; nothing is restarted.
    world.RunToMain();
    EXPECT_TRUE(world.InMain()) << "stopped in " << world.CurrentProcedure();
    // Rows in the skin table show that the retry read the repaired file and did not just skip the
    // table.
    EXPECT_GT(world.Framework().DataTable().GetDataTable("QK.Main.QKSkinInfo")->Count(), 0);
}

}  // namespace
}  // namespace qk::main
