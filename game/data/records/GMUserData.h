// The player record, the game's main save under "UsetData": profile, level, play counters, guide and
// pop-up flags, chosen food style and map, sign-in and wheel times.
#pragma once

#include <climits>
#include <cstdint>
#include <limits>
#include <string>

#include "game/data/records/SavedRecord.h"

namespace qk::main {

// A plain record: the player service owns the one instance and saves it after every change; other code
// reads and writes fields through that instance and then asks the service to save. A fresh record holds
// zero, false or no text everywhere (NewProfile gives a new player's values). Times are milliseconds of
// the game clock; durations are seconds. Fields are in the stored member order.
struct GMUserData {
    // Reaching level L takes L x (L - 1) battles: no player gets near this one.
    static constexpr int MaxPlayerLevel = 10'000;
    static constexpr int MaxGameMode = 6;
    static constexpr int MaxTableId = MaxTableRowId;  // above any row id of the food and map tables

    int currentLevel = 0;
    int passLevelNum = 0;
    bool mGameMusic = false;        // not read: muting lives in "Setting.MusicMuted"
    bool mGameSoundEffect = false;  // not read
    std::string userId;             // answered as the player id; nothing sets it
    std::string mOpenId;
    std::string mName;              // display name; empty shows the localised text "5022"
    std::string mGender;
    std::string mIconUrl;           // avatar sprite path in the UI atlases (PlayerAvatar checks it)
    bool iscompleteGuide = false;
    int rebornItemNum = 0;
    std::int64_t slotsRegainTime = 0;  // when a slots ticket comes back
    bool isFirstPlaySlots = false;     // the first free slots play is still open
    int survivalGamePlayTimes = 0;     // survival plays left, 0..3
    std::int64_t survivalGameRefreshTime = 0;
    int versionCode = 0;  // data version of the record (the configuration's DataVersion)
    int survivalGamePlay = 0;   // survival battles finished
    int timeLimitGamePlay = 0;  // time-limit battles finished
    int teamGamePlay = 0;       // team battles finished
    int speedGamePlay = 0;      // speed battles finished
    int renameTimes = 0;
    bool isNoviceGuide = false;  // the first-battle tutorial is done (finished or skipped)
    float mDayPlayTime = 0.0f;   // seconds played today
    int mRewardAdShowTimes = 0;  // rewarded videos watched to the reward
    bool mGradeFinish = false;   // the rating pop-up is done
    int mGradeShowTime = 0;      // times the rating pop-up was shown
    bool christmasGift = false;  // the Christmas pack has been taken
    std::int64_t mGetFreeGift = 0;            // when the shop's free gift was last taken
    std::int64_t mLuckWheelNextFreeTime = 0;  // next free wheel spin
    std::int64_t mLuckWheelNextAdTime = 0;    // from when the wheel's ad spin is offered again
    bool mOpenBoxGuide = false;
    bool mShopGuide = false;
    int mDiamond = 0;
    std::int64_t mOnLineTime = 0;
    std::int64_t mOfflineTime = 0;
    std::string mLastTaskUpdateTime;
    int mPlayerLevel = 0;  // rises by one when mExp reaches 2 x level, the surplus carrying over
    int mExp = 0;          // experience toward the next level, one point per finished battle
    bool mGameShake = false;  // not read: vibration lives in "VibrateSwitch"
    int mQualitySetting = 0;
    int mSignInDay = 0;            // days signed in so far
    std::int64_t mSignInTime = 0;  // last sign-in
    int mRank = 0;
    int mHistoryMaxRank = 0;
    int mWinningStreak = 0;
    int mRewardedMaxRank = 0;
    int mFoodType = 0;  // chosen food style (food table Type)
    int mMapID = 0;     // chosen map background (map item table id)
    int mCurrentTaskID = 0;  // in-battle task shown by the mini ranking (task table row)
    int mCurrentTaskStatus = 0;
    int mCurrentTaskCount = 0;
    std::string mLastTaskRewardTime;
    std::int64_t mLastGetBoxRewardTime = 0;
    int mBestScore = 0;             // only ever raised
    double mBestSurvivalTime = 0.0;  // seconds, only ever raised
    int mKills = 0;
    int mGamesPlayed = 0;  // endless battles finished
    double mTotalPlayTime = 0.0;  // seconds played in all battles
    int lastGameMode = 0;         // GameMode value of the last battle started
    std::string mABTestValue;
    int mLevelUpReward = 0;
    int mCode = 0;          // the application's version code when the profile was made
    int mPlayGameNums = 0;  // battles finished in any mode
    int mBuyADNums = 0;     // times the no-ads pack was granted
    int mBuyFirstChargeNums = 0;

    // A new player's values: level 1, music, sound and shake flags on, food style 2, map 2, the default
    // avatar, the first free slots play open, 3 survival plays, the given data version and version code.
    // The in-battle task is chosen by the player service.
    static GMUserData NewProfile(int dataVersion, int appVersionCode);

    // Copies other's diamonds; nothing else.
    void CopyUserData(const GMUserData& other) { mDiamond = other.mDiamond; }

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("currentLevel", r.currentLevel);
        member("passLevelNum", r.passLevelNum);
        member("mGameMusic", r.mGameMusic);
        member("mGameSoundEffect", r.mGameSoundEffect);
        member("userId", r.userId);
        member("mOpenId", r.mOpenId);
        member("mName", r.mName);
        member("mGender", r.mGender);
        member("mIconUrl", r.mIconUrl);
        member("iscompleteGuide", r.iscompleteGuide);
        member("rebornItemNum", r.rebornItemNum);
        member("slotsRegainTime", r.slotsRegainTime);
        member("isFirstPlaySlots", r.isFirstPlaySlots);
        member("survivalGamePlayTimes", r.survivalGamePlayTimes);
        member("survivalGameRefreshTime", r.survivalGameRefreshTime);
        member("versionCode", r.versionCode);
        member("survivalGamePlay", r.survivalGamePlay);
        member("timeLimitGamePlay", r.timeLimitGamePlay);
        member("teamGamePlay", r.teamGamePlay);
        member("speedGamePlay", r.speedGamePlay);
        member("renameTimes", r.renameTimes);
        member("isNoviceGuide", r.isNoviceGuide);
        member("mDayPlayTime", r.mDayPlayTime);
        member("mRewardAdShowTimes", r.mRewardAdShowTimes);
        member("mGradeFinish", r.mGradeFinish);
        member("mGradeShowTime", r.mGradeShowTime);
        member("christmasGift", r.christmasGift);
        member("mGetFreeGift", r.mGetFreeGift);
        member("mLuckWheelNextFreeTime", r.mLuckWheelNextFreeTime);
        member("mLuckWheelNextAdTime", r.mLuckWheelNextAdTime);
        member("mOpenBoxGuide", r.mOpenBoxGuide);
        member("mShopGuide", r.mShopGuide);
        member("mDiamond", r.mDiamond);
        member("mOnLineTime", r.mOnLineTime);
        member("mOfflineTime", r.mOfflineTime);
        member("mLastTaskUpdateTime", r.mLastTaskUpdateTime);
        member("mPlayerLevel", r.mPlayerLevel);
        member("mExp", r.mExp);
        member("mGameShake", r.mGameShake);
        member("mQualitySetting", r.mQualitySetting);
        member("mSignInDay", r.mSignInDay);
        member("mSignInTime", r.mSignInTime);
        member("mRank", r.mRank);
        member("mHistoryMaxRank", r.mHistoryMaxRank);
        member("mWinningStreak", r.mWinningStreak);
        member("mRewardedMaxRank", r.mRewardedMaxRank);
        member("mFoodType", r.mFoodType);
        member("mMapID", r.mMapID);
        member("mCurrentTaskID", r.mCurrentTaskID);
        member("mCurrentTaskStatus", r.mCurrentTaskStatus);
        member("mCurrentTaskCount", r.mCurrentTaskCount);
        member("mLastTaskRewardTime", r.mLastTaskRewardTime);
        member("mLastGetBoxRewardTime", r.mLastGetBoxRewardTime);
        member("mBestScore", r.mBestScore);
        member("mBestSurvivalTime", r.mBestSurvivalTime);
        member("mKills", r.mKills);
        member("mGamesPlayed", r.mGamesPlayed);
        member("mTotalPlayTime", r.mTotalPlayTime);
        member("lastGameMode", r.lastGameMode);
        member("mABTestValue", r.mABTestValue);
        member("mLevelUpReward", r.mLevelUpReward);
        member("mCode", r.mCode);
        member("mPlayGameNums", r.mPlayGameNums);
        member("mBuyADNums", r.mBuyADNums);
        member("mBuyFirstChargeNums", r.mBuyFirstChargeNums);
    }

    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        constexpr double Forever = std::numeric_limits<double>::max();
        range("survivalGamePlayTimes", r.survivalGamePlayTimes, 0, 3);
        range("survivalGamePlay", r.survivalGamePlay, 0, INT_MAX);
        range("timeLimitGamePlay", r.timeLimitGamePlay, 0, INT_MAX);
        range("teamGamePlay", r.teamGamePlay, 0, INT_MAX);
        range("speedGamePlay", r.speedGamePlay, 0, INT_MAX);
        range("mRewardAdShowTimes", r.mRewardAdShowTimes, 0, INT_MAX);
        range("mGradeShowTime", r.mGradeShowTime, 0, INT_MAX);
        range("mDiamond", r.mDiamond, 0, INT_MAX);
        range("mPlayerLevel", r.mPlayerLevel, 1, MaxPlayerLevel);
        range("mExp", r.mExp, 0, 2 * MaxPlayerLevel);
        range("mSignInDay", r.mSignInDay, 0, INT_MAX);
        range("mFoodType", r.mFoodType, 0, MaxTableId, 2);  // 0 is the cake set
        range("mMapID", r.mMapID, 1, MaxTableId, 2);
        range("mCurrentTaskID", r.mCurrentTaskID, 0, MaxTableId, 0);
        range("mBestScore", r.mBestScore, 0, INT_MAX);
        range("mBestSurvivalTime", r.mBestSurvivalTime, 0.0, Forever);
        range("mKills", r.mKills, 0, INT_MAX);
        range("mGamesPlayed", r.mGamesPlayed, 0, INT_MAX);
        range("mTotalPlayTime", r.mTotalPlayTime, 0.0, Forever);
        range("lastGameMode", r.lastGameMode, 0, MaxGameMode, 1);
        range("mPlayGameNums", r.mPlayGameNums, 0, INT_MAX);
        range("mBuyADNums", r.mBuyADNums, 0, INT_MAX);
    }
};

}  // namespace qk::main
