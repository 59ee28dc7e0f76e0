// The skin page's action area as one table over the skin's state, its cost type and whether it allows a
// trial; the state of a look against the clock; and the trial countdown's text.
#include <gtest/gtest.h>

#include <string>

#include "game/wardrobe/NewShowSnakeSkinData.h"
#include "game/wardrobe_ui/SkinActionArea.h"

namespace qk::main {
namespace {

// Checks the skin page's rules as plain functions, with no page opened. StateOf turns a look and a
// time into a state, For turns that state with the cost type, the trial permission and whether the
// skin is worn into the parts to show, and CountdownText writes out the time left. Each test walks
// a table of inputs and expected results, so a new rule is covered by adding a row.
TEST(SkinActionArea, ShowsWhatTheStateCostTypeAndTrialAllow) {
    using S = SkinState;
    using C = SkinCostType;
    constexpr int Owned = SkinActionArea::OwnedTip, Try = SkinActionArea::TryTip, Trial = SkinActionArea::TrialTip;
    struct Case {
        S state;
        C cost;
        bool trialAllowed;
        bool worn;
        // use, trial, coins, ad, sign-in tip, try-use tip and its text (0: the text shown stays)
        bool use, trial, coins, ad, signIn, tip;
        int tipText;
    };
    // Being worn takes away the use button and nothing else: the two rows for a running trial on
    // ad pieces differ in that alone. A running trial still leaves the coin or ad button for
    // buying the skin outright. Once no trial is running, permission for one replaces the ad
    // button with the trial button, but a coin skin never tried shows both trial and coins.
    const Case cases[] = {
        {S::Owned, C::Coins, false, false, true, false, false, false, false, true, Owned},
        {S::Owned, C::AdPieces, true, true, false, false, false, false, false, true, Owned},
        {S::OnTrial, C::Coins, false, false, true, false, true, false, false, true, Trial},
        {S::OnTrial, C::AdPieces, true, false, true, false, false, true, false, true, Trial},
        {S::OnTrial, C::AdPieces, true, true, false, false, false, true, false, true, Trial},
        {S::OnTrial, C::SignIn, true, false, true, false, false, false, false, true, Trial},
        {S::TrialOver, C::AdPieces, true, false, false, true, false, false, false, true, Try},
        {S::TrialOver, C::AdPieces, false, false, false, false, false, true, false, false, Try},
        {S::TrialOver, C::Coins, false, false, false, false, true, false, false, false, Try},
        {S::TrialOver, C::SignIn, true, false, false, true, false, false, true, false, Try},
        {S::NeverTried, C::AdPieces, true, false, false, true, false, false, false, true, Try},
        {S::NeverTried, C::AdPieces, false, false, false, false, false, true, false, false, Try},
        {S::NeverTried, C::Coins, false, false, false, false, true, false, false, false, Try},
        {S::NeverTried, C::Coins, true, false, false, true, true, false, false, true, Try},
        {S::NeverTried, C::SignIn, false, false, false, false, false, false, true, false, 0},
        {S::NeverTried, C::Free, false, false, false, false, false, false, false, false, Try},
    };
    for (const Case& c : cases) {
        // Names the failing row by its inputs, as the checks below are the same for all rows.
        SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(c.state) << ", cost type "
                                          << static_cast<int>(c.cost) << ", trial " << c.trialAllowed << ", worn " << c.worn);
        // Every row uses a cost of 9 with 4 pieces already held, so the coin text is 9 and the ad
        // text is 9 - 4 = 5.
        const SkinActionArea area = SkinActionArea::For(c.state, c.cost, c.trialAllowed, c.worn, 9, 4);
        EXPECT_EQ(area.use, c.use);
        EXPECT_EQ(area.trial, c.trial);
        EXPECT_EQ(area.coins, c.coins);
        EXPECT_EQ(area.ad, c.ad);
        EXPECT_EQ(area.signInTip, c.signIn);
        EXPECT_EQ(area.tryUseTip, c.tip);
        // Compared even where the tip is hidden, because the text is chosen separately from
        // whether it shows.
        EXPECT_EQ(area.tryUseTipText, c.tipText);
        // The texts are checked just where their part is shown; the table makes no promise about
        // them elsewhere.
        if (c.coins) {
            EXPECT_EQ(area.coinText, "9");
        }
        if (c.ad) {
            EXPECT_EQ(area.adText, "X 5") << "the pieces still missing";
        }
        if (c.signIn) {
            EXPECT_EQ(area.signInInsert, "9");
        }
    }
    // A never-tried skin clears the tip's insert; a trial that ended keeps it (its text has none).
    EXPECT_TRUE(SkinActionArea::For(S::NeverTried, C::AdPieces, true, false, 9, 4).setTryUseInsert);
    EXPECT_FALSE(SkinActionArea::For(S::TrialOver, C::AdPieces, true, false, 9, 4).setTryUseInsert);
}

TEST(SkinActionArea, AStateFollowsTheLookAndTheClock) {
    // A fixed time passed in as an argument, so the result does not depend on when the test runs.
    constexpr std::int64_t Now = 1'700'000'000'000;
    // The end of a trial is exclusive: an end at Now + 1 is still on trial, one equal to Now is
    // over. A use time of 0 means never tried, and a custom skin counts as owned.
    const struct {
        NewShowSnakeSkinData look;
        SkinState state;
    } cases[] = {
        {NewShowSnakeSkinData::ForCustomSkin(-2, {20, 7}), SkinState::Owned},
        {NewShowSnakeSkinData::ForTableSkin(5, -1, NewShowSnakeSkinData::Owned), SkinState::Owned},
        {NewShowSnakeSkinData::ForTableSkin(14, 1, Now + 1), SkinState::OnTrial},
        {NewShowSnakeSkinData::ForTableSkin(14, 1, Now), SkinState::TrialOver},
        {NewShowSnakeSkinData::ForTableSkin(14, 0, 0), SkinState::NeverTried},
    };
    for (const auto& c : cases) EXPECT_EQ(SkinActionArea::StateOf(c.look, Now), c.state) << c.look.Id << "/" << c.look.UseTime;
}

TEST(SkinActionArea, TheCountdownReadsHoursMinutesAndSecondsLeft) {
    // Part seconds are dropped, so 61,999 ms reads 00:01:01 and 999 ms reads zero. Time already
    // past stays at zero instead of going negative, and the hours run on beyond two digits, as in
    // 100:00:05.
    const std::pair<std::int64_t, const char*> cases[] = {
        {12LL * 3600000 - 1000, "11:59:59"}, {12LL * 3600000, "12:00:00"}, {61'999, "00:01:01"},
        {999, "00:00:00"},                   {0, "00:00:00"},              {-5000, "00:00:00"},
        {100LL * 3600000 + 5000, "100:00:05"},
    };
    for (const auto& [left, text] : cases) EXPECT_EQ(SkinActionArea::CountdownText(left), text) << left;
}

}  // namespace
}  // namespace qk::main
