// The avatar rules: old folder names are repaired, and only the game's own avatars ever become the
// stored path, whatever a save or the login result holds.
#include <gtest/gtest.h>

#include "game/data/records/GMUserData.h"
#include "game/data/records/PlayerAvatar.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

// Serves both as the fallback for a refused stored path and as the avatar a new profile starts
// with.
constexpr const char* Default = "CommonHome/ZJM_tb_touxiang";

TEST(PlayerAvatar, StoredPathsAreRepairedOrReplacedByTheDefault) {
    test::LogRecorder log;
    struct Case {
        const char* Stored;
        const char* Loaded;
    };
    // The old folders lose their name but keep the number, so Ranking/7 becomes portrait 7. A
    // number with a leading zero, or anything after the number, counts as unknown and gives the
    // default.
    const Case cases[] = {
        {"Ranking_HeadPortrait/12", "PlayerIcon/ui_Common_portrait_12"},
        {"Ranking/7", "PlayerIcon/ui_Common_portrait_7"},
        {"PlayerIcon/ui_Common_portrait_55", "PlayerIcon/ui_Common_portrait_55"},
        {Default, Default},
        {"", Default},
        {"https://example.org/a.png", Default},
        {"Sprites/Head/1", Default},
        {"PlayerIcon/ui_Common_portrait_1234567890123456", Default},  // 46 characters
        {"../../../etc/passwd", Default},
        {"PlayerIcon/ui_Common_portrait_01", Default},
        {"PlayerIcon/ui_Common_portrait_1/..", Default},
        {"Ranking/../x", Default},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerAvatar::RepairStoredIcon(c.Stored), c.Loaded) << c.Stored;
}

TEST(PlayerAvatar, TheLoginResultNamesOnlyOneOfTheGamesAvatars) {
    test::LogRecorder log;
    struct Case {
        const char* Piece;
        const char* Accepted;  // null: refused, the avatar is kept
    };
    // Unlike a stored path, a login piece may be a bare number: 17 becomes portrait 17, while 0
    // and 1000 are refused.
    const Case cases[] = {
        {"PlayerIcon/ui_Common_portrait_3", "PlayerIcon/ui_Common_portrait_3"},
        {"17", "PlayerIcon/ui_Common_portrait_17"},
        {Default, Default},
        {"https://cdn.example.org/u/17.png", nullptr},
        {"/sdcard/avatar.png", nullptr},
        {"PlayerIcon/../../secret", nullptr},
        {"", nullptr},
        {"0", nullptr},
        {"1000", nullptr},
    };
    for (const Case& c : cases) {
        // A refusal is an empty result and not the default path, so the caller can keep the avatar
        // the player already has.
        const std::optional<std::string> icon = PlayerAvatar::IconFromLogin(c.Piece);
        if (c.Accepted) {
            // An empty optional never equals a text, so a wrongly refused piece fails here too.
            EXPECT_EQ(icon, c.Accepted) << c.Piece;
        } else {
            EXPECT_FALSE(icon) << c.Piece;
        }
    }
    // A refused address must not be copied into a warning.
    EXPECT_FALSE(log.Has(engine::LogType::Warning, "cdn.example.org"));
}

TEST(GMUserData, ANewProfileStartsAtLevelOneWithTheDefaultChoices) {
    // The two arguments come back as versionCode 3 and mCode 120 below; the level, food and map
    // are set by NewProfile itself.
    const GMUserData user = GMUserData::NewProfile(3, 120);
    EXPECT_EQ(user.mPlayerLevel, 1);
    EXPECT_EQ(user.mFoodType, 2);
    EXPECT_EQ(user.mMapID, 2);
    EXPECT_EQ(user.survivalGamePlayTimes, 3);
    EXPECT_TRUE(user.isFirstPlaySlots);
    EXPECT_EQ(user.mIconUrl, Default);
    EXPECT_EQ(user.versionCode, 3);
    EXPECT_EQ(user.mCode, 120);
    EXPECT_FALSE(user.isNoviceGuide);
    EXPECT_EQ(user.mPlayGameNums, 0);
}

}  // namespace
}  // namespace qk::main
