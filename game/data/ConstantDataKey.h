// Every setting key of the player's saved state: the record and owner-text keys, and the keys of plain
// values. Each key is read and written only by its owner.
#pragma once

#include <string>
#include <string_view>

namespace qk::main::Constant {

// Keys of records (one JSON object each) and of owner texts (JSON the owner builds itself).
struct DataKey {
    static constexpr std::string_view UsetData = "UsetData";                  // GMUserData, player service
    static constexpr std::string_view SettingData = "SettingData";            // SettingData, player service
    static constexpr std::string_view BuffData = "BuffData";                  // BuffData, player service
    static constexpr std::string_view GoodsData = "GoodsData";                // GoodsCounts text, goods service
    static constexpr std::string_view CommonData = "CommonData";              // CommonData, SDK manager
    static constexpr std::string_view RankData = "RankData";                  // RankData, league service
    static constexpr std::string_view SevendayTaskData = "SevendayTaskData";  // SevenDayTaskData, task service
    static constexpr std::string_view OnLineTaskData = "OnLineTaskData";      // OnLineTaskData, task service
    static constexpr std::string_view UnlockSkinData = "UnlockSkinData";      // UnlockSkinData, task service
    static constexpr std::string_view UnlockFormData = "UnlockFormData";      // UnlockData, unlock data service
    static constexpr std::string_view ABTestData = "ABTestData";              // ABTestData, A/B value service
    static constexpr std::string_view ChallengeSystem = "ChallengeSystem";    // challenge record, challenges
    static constexpr std::string_view ChallengeTaskStatusData = "ChallengeTaskStatusData";
    static constexpr std::string_view QKPlayerDataKey = "QKPlayerDataKey";    // statistics counters
    static constexpr std::string_view TestAdData = "TestAdData";              // house-ad counters
    static constexpr std::string_view NewSkinData = "NewSkinData";            // NewSnakeSkinData, skin service
    static constexpr std::string_view ReactionGroupData = "ReactionGroupData";  // keyed list text, skin service
    static constexpr std::string_view PlayerSnakeData = "PlayerSnakeData";    // legacy, folded into NewSkinData
    static constexpr std::string_view SkinData = "SkinData";                  // legacy, folded into NewSkinData
    static constexpr std::string_view ActivityData = "ActivityData";          // event progress text
    static constexpr std::string_view ActivitySignInData = "ActivitySignInData";  // event sign-in text
    static constexpr std::string_view SummerData = "SummerData";              // legacy event record, never written
    static constexpr std::string_view QKDictionaryData = "QKDictionaryData";  // the framework's dictionary record
};

// Keys of plain values.
struct SettingKey {
    static constexpr std::string_view Language = "Setting.Language";          // string: a LanguageType name
    static constexpr std::string_view UISoundMuted = "Setting.UISoundMuted";  // bool, flipped with the sound
    static constexpr std::string_view VibrateSwitch = "VibrateSwitch";        // int: non-zero on (default 1)
    static constexpr std::string_view CodeVersion = "CodeVersion";            // int, written at every start

    // "Setting.{0}Muted" (bool, default false) and "Setting.{0}Volume" (float, default 0.7) of a sound
    // group ("Music" or "Sound").
    static std::string Muted(std::string_view soundGroupName) {
        return "Setting." + std::string(soundGroupName) + "Muted";
    }
    static std::string Volume(std::string_view soundGroupName) {
        return "Setting." + std::string(soundGroupName) + "Volume";
    }
    static constexpr float DefaultVolume = 0.7f;
};

}  // namespace qk::main::Constant
