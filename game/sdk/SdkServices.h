// What the platform glue asks of the services above it (the player record, music, the A/B group, event
// windows, house ads): slots the game's entry fills before its first procedure starts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/platform/PlatformComponentBase.h"

namespace qk::main {

// Main thread only. An empty slot does nothing and answers nothing (no house ad, an empty text, 0);
// tests fill the slots they need, or all of them as the entry does, and reset them.
struct SdkServices {
    using AdCallback = PlatformComponentBase::AdCallback;

    // ---- The player record.
    // A rewarded video paid out: the player's rewarded-ad count goes up by one and is saved, then the
    // rewarded-ads statistic goes up by one.
    std::function<void()> OnRewardAdWatched;
    // The login answer's name and icon link go to the player record (unsaved).
    std::function<void(std::string name, std::string iconUrl)> SetPlayerIdentity;
    // What the login callback hears of the player.
    std::function<std::string()> PlayerName;
    std::function<std::string()> PlayerIconUrl;
    // Battles played.
    std::function<int()> PlayedGames;

    // ---- The battle and its music.
    // The current game mode's number.
    std::function<int()> CurrentMode;
    std::function<void()> StopMusic;
    std::function<void()> PlayHomeMusic;
    std::function<void()> PlayBattleMusic;
    // The music of the screen shown: the battle's while the battle HUD is open, else the home screen's.
    std::function<void()> PlayMusic;

    // ---- Remote configuration.
    // The A/B group in use.
    std::function<std::string()> ABTestValue;
    // Each remote A/B pair whose key has "abtest".
    std::function<void(std::string_view key, std::string_view value)> SetABTestValue;
    // The seasonal event's window, "<start>_<end>" in Unix ms.
    std::function<void(std::string_view value)> InitActivityData;

    // ---- House ads.
    // True when the house ad took the reward request (it then answers the callback itself).
    std::function<bool(std::string_view placeId, const AdCallback& callBack)> CheckLandAdRewardStatus;
    // True when a house reward ad started for the request.
    std::function<bool(std::string_view placeId, const AdCallback& callBack)> ShowHouseReward;
    // The house ads' share of the native ad messages (QKAdData as JSON).
    std::function<void(std::string_view data)> LandAdStatusListen;
    std::function<void(std::string_view data)> OnVideoLandAdReward;

    static SdkServices& Instance();
    static void Reset() { Instance() = {}; }
};

}  // namespace qk::main
