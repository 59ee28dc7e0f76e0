// The rules the statistics and task-system tables name by number: how a reported value folds into a
// statistics counter, and which counters or claim states a reset clears.
#pragma once

namespace qk::main {

// The statistic kinds reported to QKPlayerDataManager::AddValue, with the value each report carries.
struct QKPlayerDataType {
    static constexpr int Kills = 1;             // 1 per kill by the player's snake
    static constexpr int CoinsGained = 2;       // the coins gained
    static constexpr int CoinsSpent = 3;        // the coins spent, as a positive number
    static constexpr int RewardedAds = 4;       // 1 per rewarded ad watched to the end
    static constexpr int BestScore = 5;         // a battle's final score
    static constexpr int BattleScore = 6;       // the same score, reported right after 5
    static constexpr int PowerUpUpgrades = 7;   // 1 per power-up level raised
    static constexpr int FacesGained = 8;       // 1 per face added
    static constexpr int SkinsGained = 9;       // 1 per skin added
    static constexpr int BattleSeconds = 10;    // a battle's whole seconds
    static constexpr int OnlineSeconds = 11;    // 60 per online minute
    static constexpr int FoodEaten = 12;        // the food eaten since the last report
    static constexpr int SignInDays = 13;       // 1 per sign-in
    static constexpr int ChallengesClaimed = 14;  // 1 per challenge reward claimed
};

// A statistics row's SaveType; any other value leaves the counter unchanged.
enum class QKPlayerDataSaveType : int {
    Add = 1,          // counter + value
    SaveMax = 2,      // the larger of the two
    SaveMin = 3,      // the smaller of the two
    AlwaysCover = 4,  // value
};

// A row's ResetType, shared by the statistics and the task-system tables.
enum class QKDataResetType : int {
    Never = 0,
    EveryDay = 1,
};

}  // namespace qk::main
