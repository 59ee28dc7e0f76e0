// The wardrobe's upgrade page on its shipped template: its rows and what each offers by level and coins,
// a coin upgrade priced from the level at the press and shown at once, a double press paying once, and a
// video upgrade shown at once.
#include <gtest/gtest.h>

#include <string>

#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "tests/game/wardrobe_ui/WardrobeTestWorld.h"

namespace qk::main::testing {
namespace {

constexpr int Coins = 11001;

class UpgradePageTest : public WardrobeWorld {
protected:
    void SetUp() override {
        WardrobeWorld::SetUp();
        WardrobeForm* form = Open();
        ASSERT_NE(form, nullptr);
        form->RefreshFormByPage(1, false);
        Frames(1);
    }
    static void SetLevel(int propId, int level) {
        for (BuffVO& buff : PlayerService::Instance().buffData.BuffVOList)
            if (buff.ID == propId) buff.Level = level;
    }
    static int Level(int propId) { return PlayerService::Instance().GetBuffByPropId(propId)->Level; }
    static int CoinCount() { return PropService::Instance().GetCount(Coins); }
    std::string Row(int row, const std::string& part) const { return std::string(UpgradePage) + std::to_string(row) + "/" + part; }
};

TEST_F(UpgradePageTest, EachRowOffersWhatItsLevelAndTheCoinsAllow) {
    ASSERT_EQ(Upgrades().Rows().size(), 5u);
    const int props[] = {1, 2, 3, 4, 6};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Upgrades().Rows()[i]->PropId(), props[i]) << "row " << i + 1;
    // Level rows of the shipped table: 1 coins 200, 2 coins 400, 3 video only, 4 coins 800.
    const struct {
        int level, coins;
        bool gold, ad, max;
        const char* price;
    } cases[] = {
        {0, 300, true, false, false, "200"}, {0, 100, false, true, false, nullptr},
        {2, 9000, false, true, false, nullptr}, {3, 900, true, false, false, "800"},
        {10, 9000, false, false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", coins " << c.coins);
        SetLevel(2, c.level);
        PropService::Instance().ResetProp(Coins, c.coins);
        Upgrades().RefreshData();
        EXPECT_EQ(TextOf(Row(2, "SliderText")), std::to_string(c.level) + "/10");
        EXPECT_EQ(Shown(Row(2, "GoldBuyBtn")), c.gold);
        EXPECT_EQ(Shown(Row(2, "UpGradeMark")), c.gold);
        EXPECT_EQ(Shown(Row(2, "AdBtn")), c.ad);
        EXPECT_EQ(Shown(Row(2, "MaxTip")), c.max);
        if (c.price) {
            EXPECT_EQ(TextOf(Row(2, "GoldBuyBtn/BtnLayout/Text_Number")), c.price);
        }
    }
}

TEST_F(UpgradePageTest, ACoinUpgradeIsPricedAtThePressShownAtOnceAndPaidOncePerPress) {
    PropService::Instance().ResetProp(Coins, 700);
    SetLevel(1, 0);
    Upgrades().RefreshData();
    Press(Row(1, "GoldBuyBtn"));
    Press(Row(1, "GoldBuyBtn"));  // the same tap again
    EXPECT_EQ(CoinCount(), 500);
    EXPECT_EQ(Level(1), 1);
    EXPECT_EQ(TextOf(Row(1, "SliderText")), "1/10") << "the row shows the new level at once";
    EXPECT_EQ(TextOf(Row(1, "GoldBuyBtn/BtnLayout/Text_Number")), "400");

    // Raised elsewhere since the row was drawn: the press pays the step after the level as it is now.
    SetLevel(1, 1);
    Upgrades().RefreshData();
    SetLevel(1, 0);
    Frames(1);
    PropService::Instance().ResetProp(Coins, 700);
    Press(Row(1, "GoldBuyBtn"));
    EXPECT_EQ(CoinCount(), 500) << "level 1's price, not the price drawn";
    EXPECT_EQ(Level(1), 1);
    Frames(1);
    Press(Row(1, "GoldBuyBtn"));
    EXPECT_EQ(CoinCount(), 100) << "a press on a later frame is a purchase of its own";
    EXPECT_EQ(Level(1), 2);
    EXPECT_TRUE(Shown(Row(1, "AdBtn"))) << "level 3 is bought by video";
}

TEST_F(UpgradePageTest, AVideoUpgradeShowsTheNewLevelAtOnce) {
    SetLevel(3, 2);
    Upgrades().RefreshData();
    ASSERT_TRUE(Shown(Row(3, "AdBtn")));
    Press(Row(3, "AdBtn"));
    m_World.World().RunUntil([] { return Level(3) == 3; });
    EXPECT_EQ(Level(3), 3);
    EXPECT_EQ(TextOf(Row(3, "SliderText")), "3/10");
}

}  // namespace
}  // namespace qk::main::testing
