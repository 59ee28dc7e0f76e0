// What the skin page offers for the skin it shows: the state of the skin (owned, on trial, trial over,
// never tried), the buttons and tips that state and the skin's cost type allow, and the trial countdown.
#pragma once

#include <cstdint>
#include <string>

namespace qk::main {

struct NewShowSnakeSkinData;

enum class SkinState { Owned, OnTrial, TrialOver, NeverTried };

// Cost types as the pages know them (SkinService::GetCostType).
enum class SkinCostType { Free = 0, Coins = 1, AdPieces = 2, SignIn = 3 };

// One skin's action area; a plain value worked out from the look, the worn skin and the clock.
struct SkinActionArea {
    static constexpr int OwnedTip = 4003;
    static constexpr int TryTip = 4004;
    static constexpr int TrialTip = 4005;

    bool use = false;        // "use": owned or on trial, and not worn
    bool trial = false;      // the video that earns a piece and starts a trial
    bool coins = false;
    bool ad = false;         // the video that earns a piece
    bool signInTip = false;
    bool tryUseTip = false;
    int tryUseTipText = 0;          // the try-use tip's text id; 0 keeps the one shown
    bool setTryUseInsert = false;   // whether tryUseInsert replaces the tip's insert
    std::string tryUseInsert;
    std::string coinText;    // the coin button's number
    std::string adText;      // the ad button's "X n": the pieces still missing
    std::string signInInsert;

    // Custom skins count as owned; a table skin by its UseTime against `nowMillis`.
    static SkinState StateOf(const NewShowSnakeSkinData& look, std::int64_t nowMillis);
    // The area for a skin in that state; `worn` hides "use". The countdown goes in afterwards
    // (CountdownText), once at once and then every second.
    static SkinActionArea For(SkinState state, SkinCostType costType, bool trialAllowed, bool worn, int cost,
                              int pieces);
    // "HH:MM:SS" of the milliseconds left (whole hours may pass 99); 0 and below read 00:00:00.
    static std::string CountdownText(std::int64_t remainingMillis);
};

}  // namespace qk::main
