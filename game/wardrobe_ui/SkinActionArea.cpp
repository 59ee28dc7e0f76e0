// The skin page's action area by state and cost type, and the trial countdown text.
#include "game/wardrobe_ui/SkinActionArea.h"

#include <string>

#include "game/wardrobe/NewShowSnakeSkinData.h"

namespace qk::main {

// Turns a skin's trial clock and cost type into the buttons, tips and texts for the skin page,
// without touching the UI itself. StateOf reads UseTime first by sign and then against the clock:
// below 0 is owned, 0 never tried, later than now on trial, and an earlier positive time a
// finished trial. For takes that state and fills a fresh area, returning early for owned and
// on-trial skins. CountdownText formats the time left.
SkinState SkinActionArea::StateOf(const NewShowSnakeSkinData& look, std::int64_t nowMillis) {
    if (look.IsCustomSkin() || look.UseTime < 0) return SkinState::Owned;
    if (look.UseTime > nowMillis) return SkinState::OnTrial;
    if (look.UseTime > 0) return SkinState::TrialOver;
    return SkinState::NeverTried;
}

SkinActionArea SkinActionArea::For(SkinState state, SkinCostType costType, bool trialAllowed, bool worn, int cost,
                                   int pieces) {
    SkinActionArea area;
    if (state == SkinState::Owned) {
        area.use = !worn;
        area.tryUseTip = true;
        area.tryUseTipText = OwnedTip;
        return area;
    }
    // The price parts are set before the trial check, so a coin skin can still be bought while its
    // trial runs.
    area.coins = costType == SkinCostType::Coins;
    if (costType == SkinCostType::Coins) area.coinText = std::to_string(cost);
    // With a cost of 5 and 2 pieces earned the button reads "X 3".
    if (costType == SkinCostType::AdPieces) area.adText = "X " + std::to_string(cost - pieces);
    if (costType == SkinCostType::SignIn) area.signInInsert = std::to_string(cost);
    if (state == SkinState::OnTrial) {
        area.use = !worn;
        area.ad = costType == SkinCostType::AdPieces;
        area.tryUseTip = true;
        area.tryUseTipText = TrialTip;
        return area;
    }
    // Trial over or never tried: the trial video also earns the piece, so a trial skin shows only it.
    area.trial = trialAllowed;
    area.ad = costType == SkinCostType::AdPieces && !trialAllowed;
    area.signInTip = costType == SkinCostType::SignIn;
    if (state == SkinState::TrialOver) {
        area.tryUseTipText = TryTip;
        area.tryUseTip = trialAllowed && costType != SkinCostType::SignIn;
    } else if (costType != SkinCostType::SignIn) {
        area.tryUseTipText = TryTip;
        area.setTryUseInsert = true;
        area.tryUseTip = trialAllowed;
    }
    return area;
}

// Integer division drops the part of a second: 3725999 ms gives 1 hour, 2 minutes and 5 seconds,
// so "01:02:05", and the last 999 ms read 00:00:00.
std::string SkinActionArea::CountdownText(std::int64_t remainingMillis) {
    const std::int64_t left = remainingMillis > 0 ? remainingMillis : 0;
    const auto twoDigits = [](std::int64_t value) {
        std::string digits = std::to_string(value);
        return digits.size() < 2 ? "0" + digits : digits;
    };
    return twoDigits(left / 3600000) + ":" + twoDigits(left / 60000 % 60) + ":" + twoDigits(left / 1000 % 60);
}

}  // namespace qk::main
