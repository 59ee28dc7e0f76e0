// The player service's records: a new install, a returning player's repair and migration, unreadable
// records replaced without losing the others, and the rules of the record's changing operations.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "framework/ui/UIUtils.h"
#include "game/data/records/PlayerAvatar.h"
#include "game/sdk/SDKManager.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "tests/framework/ui/LoopbackPictures.h"
#include "tests/game/progression/PlayerServiceTestSupport.h"

namespace qk::main {
namespace {

using testing::PlayerServiceTest;

// These tests run PlayerService against stored records. Most put a record into the settings, or
// leave them empty, call InitData, and then compare the service's public fields with the record
// read back through StoredUser or Stored. Checking both sides matters because an operation can
// change the record in memory without saving it. Tests of single operations often write userData
// directly to set a starting point, then let the operation do the saving. A few skip InitData to
// show what the service does before its records are loaded.
constexpr const char* kDefaultIcon = "CommonHome/ZJM_tb_touxiang";

// HasRecords turns true only through InitData, which fills the three records in memory and writes
// them in the same call. The checks therefore come in pairs, first the live record and then its
// stored copy.
TEST_F(PlayerServiceTest, ANewInstallGetsTheNewProfileAndDefaultRecordsSavedAtOnce) {
    EXPECT_FALSE(m_Player.HasRecords());
    m_Player.InitData();
    ASSERT_TRUE(m_Player.HasRecords());

    const GMUserData& user = m_Player.userData;
    EXPECT_EQ(user.mPlayerLevel, 1);
    EXPECT_EQ(user.mExp, 0);
    EXPECT_EQ(user.mFoodType, 2);
    EXPECT_EQ(user.mMapID, 2);
    EXPECT_EQ(user.mIconUrl, kDefaultIcon);
    EXPECT_EQ(user.survivalGamePlayTimes, 3);
    EXPECT_TRUE(user.isFirstPlaySlots);
    EXPECT_TRUE(user.mGameMusic && user.mGameSoundEffect && user.mGameShake);
    // Two versions are kept apart: versionCode is the data version that decides migration, while
    // mCode comes from the SDK manager's version code.
    EXPECT_EQ(user.versionCode, 4) << "the configuration's data version";
    EXPECT_EQ(user.mCode, SDKManager::Instance().GetVersionCode());
    EXPECT_EQ(user.mCurrentTaskID, 0) << "no task before the tutorial is done";
    EXPECT_FALSE(user.isNoviceGuide);

    EXPECT_EQ(StoredUser().mPlayerLevel, 1) << "the new record is saved";
    const SettingData settings = Stored<SettingData>("SettingData");
    EXPECT_TRUE(settings.EnableInterface && settings.EnableOverlay && settings.EnableJoystick);
    EXPECT_TRUE(m_Player.settingData.EnableInterface && m_Player.settingData.EnableOverlay &&
                m_Player.settingData.EnableJoystick);

    const BuffData buffs = Stored<BuffData>("BuffData");
    ASSERT_EQ(buffs.BuffVOList.size(), 3u);
    // The default power-ups follow the order of their table rows, 6 then 1 then 2, not ascending
    // ids. The size assertion above keeps the loop inside this three-element array.
    const int tableOrder[] = {6, 1, 2};
    for (std::size_t i = 0; i < buffs.BuffVOList.size(); ++i) {
        EXPECT_EQ(buffs.BuffVOList[i].ID, tableOrder[i]);
        EXPECT_EQ(buffs.BuffVOList[i].Level, 0);
    }
}

TEST_F(PlayerServiceTest, AReturningPlayerIsMigratedOnlyFromAnOlderDataVersion) {
    // The configured data version is 4, so only a stored 3 is migrated. That player gets version
    // 4, the first-slots flag and three survival plays back, and the mode counters return to 0. A
    // stored 5 stays 5, so a record from a newer data version is never lowered.
    struct Case {
        const char* name;
        int storedVersion;
        bool migrated;
    } cases[] = {{"older", 3, true}, {"current", 4, false}, {"newer", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument ends up in mCode. The 77 must survive in all three cases, which
        // shows that loading does not replace it with the running version code.
        GMUserData stored = GMUserData::NewProfile(c.storedVersion, 77);
        stored.mPlayerLevel = 6;
        stored.mExp = 5;
        stored.mBestScore = 1234;
        // The values from here to speedGamePlay all differ from what migration sets, so a reset
        // that failed to happen, or happened wrongly, is visible.
        stored.isFirstPlaySlots = false;
        stored.survivalGamePlayTimes = 1;
        stored.survivalGamePlay = 2;
        stored.timeLimitGamePlay = 3;
        stored.teamGamePlay = 4;
        stored.speedGamePlay = 5;
        stored.mGamesPlayed = 9;
        Store("UsetData", stored);

        // A new service for each case starts without records, so nothing loaded for the previous
        // case can satisfy the checks.
        PlayerService player;
        player.InitData();
        const GMUserData& user = player.userData;
        EXPECT_EQ(user.mPlayerLevel, 6);
        EXPECT_EQ(user.mExp, 5);
        EXPECT_EQ(user.mBestScore, 1234);
        EXPECT_EQ(user.mGamesPlayed, 9) << "the endless counter is never reset";
        EXPECT_EQ(user.mCode, 77);
        EXPECT_EQ(user.versionCode, c.migrated ? 4 : c.storedVersion);
        EXPECT_EQ(user.isFirstPlaySlots, c.migrated);
        EXPECT_EQ(user.survivalGamePlayTimes, c.migrated ? 3 : 1);
        // The four mode counters are checked as one sum: 2 + 3 + 4 + 5 = 14 when the record is
        // left alone, 0 when it is migrated.
        const int counters = user.survivalGamePlay + user.timeLimitGamePlay + user.teamGamePlay + user.speedGamePlay;
        EXPECT_EQ(counters, c.migrated ? 0 : 14);
        EXPECT_EQ(StoredUser().versionCode, user.versionCode) << "saved";
        EXPECT_TRUE(player.AllowShowAd());
    }
}

TEST_F(PlayerServiceTest, AStoredAvatarPathIsRepairedAtStartUp) {
    // An empty path, a web address, a 41-character text and a UI/Sprites path all fall back to the
    // default icon. The two older Ranking forms keep their number, so "Ranking/12" becomes
    // portrait 12. A path already in the portrait form passes through unchanged.
    const struct {
        std::string stored;
        std::string loaded;
    } cases[] = {
        {"", kDefaultIcon},
        {"https://example.invalid/a.png", kDefaultIcon},
        {std::string(41, 'a'), kDefaultIcon},
        {"UI/Sprites/Head_3", kDefaultIcon},
        {"Ranking/12", "PlayerIcon/ui_Common_portrait_12"},
        {"Ranking_HeadPortrait/7", "PlayerIcon/ui_Common_portrait_7"},
        {"PlayerIcon/ui_Common_portrait_3", "PlayerIcon/ui_Common_portrait_3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The stored version equals the configured one, so the repair has to work without a
        // migration.
        GMUserData stored = GMUserData::NewProfile(4, 1);
        stored.mIconUrl = c.stored;
        Store("UsetData", stored);
        PlayerService player;
        player.InitData();
        EXPECT_EQ(player.userData.mIconUrl, c.loaded);
        EXPECT_EQ(StoredUser().mIconUrl, c.loaded);
    }
}

// Each record in turn is unreadable while the other two are stored: that one starts new (its text kept
// aside), the others load as stored.
TEST_F(PlayerServiceTest, AnUnreadableRecordIsReplacedAndTheOthersAreKept) {
    const char* keys[] = {"UsetData", "SettingData", "BuffData"};
    for (const char* corrupt : keys) {
        SCOPED_TRACE(corrupt);
        // Besides the three records this removes the ".corrupt" copy left by the previous pass, so
        // the check for the kept text can only see the copy made in this pass.
        m_Settings.RemoveAllSettings();
        GMUserData user = GMUserData::NewProfile(4, 1);
        user.mPlayerLevel = 9;
        Store("UsetData", user);
        // EnableInterface is stored as false while its default is true. After loading it is
        // therefore true exactly when the settings record was the one replaced.
        Store("SettingData", SettingData{false, true, false});
        BuffData buffs;
        // Power-up 1 at level 7 cannot be mistaken for the default list, which begins with
        // power-up 6 at level 0.
        buffs.BuffVOList.emplace_back(1, 7, 0);
        Store("BuffData", buffs);
        // This must follow the three Store calls, since it overwrites one of the readable texts
        // they have just written.
        m_Settings.SetString(corrupt, "{\"broken");

        PlayerService player;
        player.InitData();
        const bool userCorrupt = std::string_view(corrupt) == "UsetData";
        const bool settingsCorrupt = std::string_view(corrupt) == "SettingData";
        const bool buffsCorrupt = std::string_view(corrupt) == "BuffData";
        EXPECT_EQ(player.userData.mPlayerLevel, userCorrupt ? 1 : 9);
        EXPECT_EQ(player.settingData.EnableInterface, settingsCorrupt);
        // Calling front() on an empty vector is undefined behaviour, so the test stops here if the
        // list is empty.
        ASSERT_FALSE(player.buffData.BuffVOList.empty());
        EXPECT_EQ(player.buffData.BuffVOList.front().ID, buffsCorrupt ? 6 : 1);
        EXPECT_EQ(player.buffData.BuffVOList.front().Level, buffsCorrupt ? 0 : 7);
        EXPECT_EQ(m_Settings.GetString(std::string(corrupt) + ".corrupt"), "{\"broken") << "kept aside";
        EXPECT_EQ(StoredUser().mPlayerLevel, userCorrupt ? 1 : 9) << "the key now holds a readable record";
    }
}

TEST_F(PlayerServiceTest, AnEmptyPowerUpListIsReplacedByTheDefaults) {
    // An empty list is readable, so this is not the corrupt case, yet it is treated as missing.
    // The three defaults are put in its place and saved.
    Store("BuffData", BuffData{});
    m_Player.InitData();
    EXPECT_EQ(m_Player.buffData.BuffVOList.size(), 3u);
    EXPECT_EQ(Stored<BuffData>("BuffData").BuffVOList.size(), 3u);
}

TEST_F(PlayerServiceTest, AddExpGainsAtMostOneLevelPerCall) {
    // The cases fix the need at two levels: level 1 takes 2 points and level 3 takes 6. From level
    // 1 with 0, adding 10 uses 2 for the step to level 2, and the remaining 8 stays as experience
    // instead of paying for further levels.
    const struct {
        int level, exp, add;
        int newLevel, newExp;
    } cases[] = {
        {1, 1, 1, 2, 0}, {1, 0, 1, 1, 1}, {1, 0, 10, 2, 8}, {3, 5, 1, 4, 0}, {3, 4, 1, 3, 5},
    };
    m_Player.InitData();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " exp " << c.exp << " +" << c.add);
        m_Player.userData.mPlayerLevel = c.level;
        m_Player.userData.mExp = c.exp;
        m_Player.AddExp(c.add);
        EXPECT_EQ(m_Player.userData.mPlayerLevel, c.newLevel);
        EXPECT_EQ(m_Player.userData.mExp, c.newExp);
        EXPECT_EQ(StoredUser().mExp, c.newExp) << "saved, level-up or not";
    }
}

// A counter at the largest int (years of play, an edited save) stays there and is saved so: a wrapped,
// negative count would read as out of range and start again from 0.
TEST_F(PlayerServiceTest, CountersAtTheLimitStayThere) {
    // Each row pairs a pointer to a record member with the operation that raises it, so one loop
    // can set, raise and compare any counter. A new counter needs only a new row.
    const struct {
        const char* what;
        int GMUserData::*counter;
        std::function<void(PlayerService&)> count;
    } cases[] = {
        {"kills", &GMUserData::mKills, [](PlayerService& p) { p.AddKill(); }},
        {"endless games", &GMUserData::mGamesPlayed, [](PlayerService& p) { p.AddGamesPlayed(); }},
        {"time-limit games", &GMUserData::timeLimitGamePlay, [](PlayerService& p) { p.AddTimeLimitGamesPlayed(); }},
        {"survival games", &GMUserData::survivalGamePlay, [](PlayerService& p) { p.AddSurvivalGamesPlayed(); }},
        {"team games", &GMUserData::teamGamePlay, [](PlayerService& p) { p.AddTeamGamesPlayed(); }},
        {"speed games", &GMUserData::speedGamePlay, [](PlayerService& p) { p.AddSpeedGamesPlayed(); }},
        {"sign-in days", &GMUserData::mSignInDay, [](PlayerService& p) { p.SignIn(); }},
        {"rating prompts", &GMUserData::mGradeShowTime, [](PlayerService& p) { p.AddGradeTime(0); }},
        {"diamonds", &GMUserData::mDiamond, [](PlayerService& p) { p.AddDiamond(5); }},
    };
    m_Player.InitData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One more step from INT_MAX would be signed overflow, which is undefined in C++, so the
        // operation has to check before it adds.
        m_Player.userData.*c.counter = INT_MAX;
        c.count(m_Player);
        EXPECT_EQ(m_Player.userData.*c.counter, INT_MAX);
        // The log is cleared just before the read-back, so a warning counted afterwards can only
        // come from loading the saved value.
        m_Log.Clear();
        EXPECT_EQ(StoredUser().*c.counter, INT_MAX);
        EXPECT_EQ(m_Log.Count(engine::LogType::Warning), 0);
    }
}

TEST_F(PlayerServiceTest, SurvivalPlaysStayBetweenZeroAndThree) {
    // The sum is clamped at both ends: 2 - 5 = -3 becomes 0, and 2 + 7 = 9 becomes 3.
    const struct {
        int start, add, result;
    } cases[] = {{2, -5, 0}, {2, 7, 3}, {1, 1, 2}, {0, -1, 0}};
    m_Player.InitData();
    for (const auto& c : cases) {
        m_Player.userData.survivalGamePlayTimes = c.start;
        m_Player.AddSurvivalPlayTimes(c.add);
        EXPECT_EQ(m_Player.userData.survivalGamePlayTimes, c.result) << c.start << " + " << c.add;
        EXPECT_EQ(StoredUser().survivalGamePlayTimes, c.result);
    }
}

TEST_F(PlayerServiceTest, BestScoreIsSavedOnlyWhenRaised) {
    m_Player.InitData();
    m_Player.SetBestScore(500);
    // The unsaved kill count works as a probe. A save writes the whole record, so the stored count
    // stays 0 as long as SetBestScore skips saving and becomes 3 as soon as 501 is accepted.
    m_Player.userData.mKills = 3;  // changed without a save
    m_Player.SetBestScore(500);
    EXPECT_EQ(StoredUser().mKills, 0) << "an equal score saves nothing";
    m_Player.SetBestScore(501);
    EXPECT_EQ(StoredUser().mBestScore, 501);
    EXPECT_EQ(StoredUser().mKills, 3);
}

TEST_F(PlayerServiceTest, TheRatingPromptIsDoneFromItsThirdShowing) {
    m_Player.InitData();
    // AddGradeTime raises the showing count by one per call. The finish flag must still be false
    // after calls 1 and 2 and turn true on call 3.
    for (int call = 1; call <= 3; ++call) {
        m_Player.AddGradeTime(100);
        EXPECT_EQ(m_Player.userData.mGradeShowTime, call);
        EXPECT_EQ(m_Player.userData.mGradeFinish, call == 3);
    }
}

TEST_F(PlayerServiceTest, TheRunningTaskIsDrawnOnlyOnceTheTutorialIsDone) {
    m_Player.InitData();
    m_Player.RandomTask();
    EXPECT_EQ(m_Player.userData.mCurrentTaskID, 0);
    m_Player.userData.isNoviceGuide = true;
    // The draw is random, so one pass proves little. If twelve tasks were equally likely and 12
    // were let through, 200 draws would all miss it only about 3 times in 100 million.
    for (int draw = 0; draw < 200; ++draw) {
        // The status is set to 1 before each draw, so the 0 expected below must come from the draw
        // itself.
        m_Player.userData.mCurrentTaskStatus = 1;
        m_Player.RandomTask();
        EXPECT_GE(m_Player.userData.mCurrentTaskID, 1);
        EXPECT_LE(m_Player.userData.mCurrentTaskID, 11) << "task 12 is drawn again";
        EXPECT_EQ(m_Player.userData.mCurrentTaskStatus, 0);
    }
}

TEST_F(PlayerServiceTest, OnlineBookkeepingWaitsForTheRecords) {
    // InitData is deliberately not called. Both calls must return without writing, because a save
    // at this point would put default values over a returning player's stored record.
    m_Player.userData.mDayPlayTime = 5.0f;
    m_Player.SetOfflineTime();
    m_Player.SetOnlineTime();
    EXPECT_FALSE(m_Settings.HasSetting("UsetData")) << "nothing is written over a record not yet loaded";
    EXPECT_EQ(m_Player.userData.mDayPlayTime, 5.0f);
}

TEST_F(PlayerServiceTest, TheNameFallsBackToItsText) {
    // While the record holds no name, GetName returns the localised text 5022. ChangeName then
    // takes precedence and is saved at once.
    m_Localization.AddRawString("5022", "Guest");
    EXPECT_EQ(m_Player.GetName(), "Guest");
    m_Player.ChangeName("Ann");
    EXPECT_EQ(m_Player.GetName(), "Ann");
    EXPECT_EQ(StoredUser().mName, "Ann");
}

TEST_F(PlayerServiceTest, ARemotePictureIsShownAndKeptUnderItsAddressOnce) {
    ::qk::testing::LoopbackPictures server;
    engine::Scene scene;
    engine::GameObject& object = scene.CreateGameObject("Portrait");
    object.AddComponent<engine::RectTransform>();
    engine::Image& image = object.AddComponent<engine::Image>();
    const std::string url = server.Url("/wide.png");

    m_Player.GetNetSprite(url, &image, "Common", "gold");
    EXPECT_TRUE(image.Enabled());
    // The picture arrives asynchronously, so neither the sprite map nor the image can be checked
    // until the downloads have finished.
    ASSERT_TRUE(server.FinishDownloads());
    // This assertion also guards the next line, because at() throws when the address has no entry.
    ASSERT_EQ(m_Player.NetSprites().count(url), 1u);
    EXPECT_EQ(image.GetSprite().rect, m_Player.NetSprites().at(url).rect);

    // Asking again for the same address must not reach the server, so the hit count stays at 1.
    m_Player.GetNetSprite(url, &image, "Common", "gold");
    EXPECT_EQ(server.Hits(), 1) << "served from the download cache";
    m_Player.GetNetSprite(server.Url("/missing.png"), &image, "Common", "gold");
    ASSERT_TRUE(server.FinishDownloads());
    EXPECT_EQ(m_Player.NetSprites().size(), 1u) << "a failed download keeps nothing";
    // The download cache is reached through UIUtils, not through this test's objects, so it is
    // emptied here to keep the picture from later tests.
    UIUtils::CleanCache();
}

}  // namespace
}  // namespace qk::main
