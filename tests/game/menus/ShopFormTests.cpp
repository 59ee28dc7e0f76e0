// The shop on its shipped template and table: every cell bound, coin packs fed by rows 2 to 7 and a
// coin cell without a row hidden; the 300-coin items at 300 and 299 coins; the video cells; the free
// gift taken once a day, its countdown over midnight UTC+8 in two zones and its draw from the seeded
// source; coin packs and the item pack granted only on a payment the scripted store confirms, once.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/QKTimeUtils.h"
#include "game/data/tables/QKShopInfo.h"
#include "game/menus/RewardForm.h"
#include "game/menus/ShopForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/ui/LanguageChange.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/sdk/ScriptedStore.h"
#include "tests/game/ui/FormTestWorld.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TimeZoneGuard.h"

namespace qk::main {
namespace {

// Drives the real shop form inside a test world and checks what a press does to the prop counts,
// the pop-ups and the orders placed with a scripted store. The fixture holds a manual clock, the
// world and the store; tests open the form, press buttons by their transform path, let the world
// settle, then compare counts taken before and after. Goods counts and the store's list of orders
// carry over between the cases of one test, so each case takes its own baseline and puts its
// pop-ups away. Pure rules such as the draw, the countdown and the cell mapping are checked first,
// without a form. A derived fixture swaps in an edited template to reach a coin cell the table
// does not cover.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kHour = 3600 * kSecond;
constexpr int Coins = 11001;
constexpr int Tickets = 11004;
const std::string Content = "Contain/Scroll View/Viewport/Content/";

// The stamp of a UTC+8 wall-clock time.
std::int64_t At(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    // The calendar date is read as UTC midnight and the hour is moved back by 8. Hour 0 therefore
    // gives 16:00 UTC of the day before, and hour 12 gives 04:00 UTC of the same day.
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + (hour - 8) * kHour + minute * 60 * kSecond +
           second * kSecond;
}

QKTimeUtils::DateTime Wall(int hour, int minute, int second) {
    return QKTimeUtils::GetDateTimeM(At(2026, 12, 18, hour, minute, second));
}

std::string ItemButton(int i) { return Content + "LocalNode/ItemNode/Node/Item" + std::to_string(i) + "/Button_Buy"; }
std::string CoinButton(int i) { return Content + "CoinNode/Node/Coin" + std::to_string(i) + "/Button_Buy"; }
const std::string PackButton = Content + "AdsNode/Button_Buy";
const std::string FreeButton = Content + "LocalNode/FreeNode/Button_Free";

int Count(int goods) { return PropService::Instance().GetCount(goods); }
// AddProp takes a difference, so the target is turned into one: going from 0 to 300 adds 300, and
// going from 300 to 299 adds -1.
void SetCount(int goods, int count) { PropService::Instance().AddProp(goods, count - Count(goods)); }

// These rules are static functions of their arguments, so they are checked without opening the
// form.
TEST(ShopRules, DrawCountdownAndItemCells) {
    // Both ends of each band are listed, since an off-by-one would show there: 24 still draws
    // 11007 and 25 already draws 11009. The second argument of DrawReward, 100 here, comes back as
    // the amount of the coin band from 75 on, while the other bands give one item.
    const struct {
        int r;
        GoodsData goods;
    } draws[] = {{0, {11007, 1}}, {24, {11007, 1}}, {25, {11009, 1}}, {49, {11009, 1}}, {50, {11011, 1}},
                 {74, {11011, 1}}, {75, {Coins, 100}}, {99, {Coins, 100}}};
    for (const auto& c : draws) {
        const GoodsData drawn = ShopFreeItem::DrawReward(c.r, 100);
        EXPECT_EQ(drawn.gid, c.goods.gid) << c.r;
        EXPECT_EQ(drawn.nums, c.goods.nums) << c.r;
    }
    // The count runs two seconds beyond midnight: 23:59:59 is 1 second away and gives 3, noon is
    // 43200 away and gives 43202, and a fresh midnight gives a whole day plus 2.
    EXPECT_EQ(ShopFreeItem::RemainingSeconds(Wall(23, 59, 59)), 3);
    EXPECT_EQ(ShopFreeItem::RemainingSeconds(Wall(12, 0, 0)), 43202);
    EXPECT_EQ(ShopFreeItem::RemainingSeconds(Wall(0, 0, 0)), 86402);
    EXPECT_EQ(ShopFreeItem::TimeText(43201), "12:00:01");
    EXPECT_EQ(ShopFreeItem::TimeText(2), "00:00:02");
    // A negative count is shown as zero, so a late tick can't print a minus sign.
    EXPECT_EQ(ShopFreeItem::TimeText(-1), "00:00:00");
    // Cell 1 has no coin item because it is the video cell, and 4 and 7 lie past the four cells of
    // the template. All three must give no item instead of some default id.
    const struct {
        int index;
        std::optional<int> item;
    } cells[] = {{0, 11011}, {1, std::nullopt}, {2, 11007}, {3, 11009}, {4, std::nullopt}, {7, std::nullopt}};
    for (const auto& c : cells) EXPECT_EQ(ShopItem::CoinItemOf(c.index), c.item) << c.index;
}

// GoogleTest builds a new fixture for each test, so the clock, world and store start afresh there,
// but not between the cases looped over inside one test.
class ShopFormTest : public ::testing::Test {
protected:
    // The files replace shipped assets by path. With the empty default the world runs on the
    // template as shipped.
    explicit ShopFormTest(testing::AssetOverlay::Files files = {}) : m_World(files) {}

    ShopForm* Open() {
        m_World.Open(UIFormId::ShopForm);
        return Shop();
    }
    // Looked up on each call and not kept, because tests close and reopen the shop and a stored
    // pointer would outlive its form. The result is null while no shop is open, which the payment
    // test uses to tell whether there is one to close.
    ShopForm* Shop() const { return dynamic_cast<ShopForm*>(m_World.Form(UIFormId::ShopForm)); }
    RewardForm* Reward() const { return dynamic_cast<RewardForm*>(m_World.Form(UIFormId::RewardForm)); }
    // A failed ASSERT leaves only this helper, not the calling test, so the checks after a press
    // still run. The node at the path must carry a Button, and the world is settled before
    // returning so that callers can check the outcome at once.
    void Press(const std::string& path) {
        ShopForm* shop = Shop();
        ASSERT_NE(shop, nullptr);
        engine::Transform* node = shop->transform().Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->gameObject().GetComponent<engine::Button>()->Press();
        m_World.Settle();
    }
    void CloseReward() {
        if (Reward()) UIExtension::CloseUIForm(m_World.UI(), UIFormId::RewardForm);
        // The frame runs even when no reward was open, so callers can use this as plain clean-up.
        m_World.Frames(1);
    }
    // The one goods the reward pop-up shows, or none.
    std::optional<GoodsData> Shown() const {
        const RewardForm* reward = Reward();
        if (!reward || reward->Data().mGoodsList.size() != 1) return std::nullopt;
        // The pop-up must be marked as granted by the caller; otherwise it could hand out the
        // goods a second time on top of what the shop already gave. EXPECT is used because ASSERT
        // can't return from a function that yields a value.
        EXPECT_EQ(reward->Data().mGrant, RewardGrant::ByCaller);
        return reward->Data().mGoodsList.front();
    }
    std::string Title() const {
        // Goes through Shop() unchecked, so the shop has to be open when the title is read.
        return Shop()->transform().Find(Content + "LocalNode/FreeNode/Image_Title/Text_Title")
            ->gameObject().GetComponent<LanguageChange>()->AllContent();
    }

    // Members are built in the order written, so the clock stands at noon before the world is made
    // and outlives it at the end.
    support::ManualClock m_Clock{At(2026, 12, 18, 12, 0, 0)};
    testing::FormTestWorld m_World;
    testing::ScriptedStore m_Store;
};

TEST_F(ShopFormTest, TheTemplateBindsEveryCellAndTheCoinPacksShowRowsTwoToSeven) {
    ShopForm* shop = Open();
    ASSERT_NE(shop, nullptr);
    // The streamed front() is evaluated only when the check fails, which means the list has at
    // least one entry by then.
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
    EXPECT_EQ(shop->FreeItem().size(), 1u);
    EXPECT_EQ(shop->Items().size(), 4u);
    ASSERT_EQ(shop->Coins().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const engine::Transform* cell = shop->Coins()[i]->transform();
        EXPECT_TRUE(cell->gameObject().ActiveSelf()) << i;
        EXPECT_EQ(cell->Find("Text_Number")->gameObject().GetComponent<engine::Text>()->GetText(),
                  std::to_string(ShopForm::GetInfo(2 + i)->CoinsNum()));
    }
    // Cell i takes row i + 2, so the sixth cell ends at row 7. A seventh would land on row 8,
    // which must be refused and not sold as a coin pack.
    EXPECT_EQ(ShopForm::CoinRowOf(5), 7);
    EXPECT_EQ(ShopForm::CoinRowOf(6), std::nullopt) << "row 8 is the free gift's";
}

TEST_F(ShopFormTest, ItemCellsSellForThreeHundredCoinsGrantedAtThePress) {
    // The 299 cases sit one coin under the price and must leave both the coins and the item
    // untouched. Cell 1 is left out because it does not sell for coins.
    const struct {
        int cell;
        int coins;
        int item;
        bool sold;
    } cases[] = {{0, 300, 11011, true}, {2, 300, 11007, true}, {3, 300, 11009, true},
                 {0, 299, 11011, false}, {3, 299, 11009, false}};
    ASSERT_NE(Open(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell) + " at " + std::to_string(c.coins));
        SetCount(Coins, c.coins);
        // Cells 0 and 3 appear twice and the item counts carry over, so the baseline is read anew
        // for each case.
        const int before = Count(c.item);
        Press(ItemButton(c.cell));
        EXPECT_EQ(Count(Coins), c.sold ? 0 : c.coins);
        EXPECT_EQ(Count(c.item), before + (c.sold ? 1 : 0)) << "granted at the press, not by the pop-up";
        EXPECT_EQ(Shown().has_value(), c.sold);
        if (c.sold) {
            EXPECT_EQ(Shown()->gid, c.item);
        }
        EXPECT_EQ(UIExtension::HasUIForm(m_World.UI(), UIFormId::MsgDialogForm), !c.sold) << "toast 3001";
        CloseReward();
        // Both pop-ups are put away before the next case, which checks whether they are open and
        // would otherwise find the ones left from this case.
        UIExtension::CloseUIForm(m_World.UI(), UIFormId::MsgDialogForm);
        m_World.Frames(1);
    }
    // Selling for coins must not place any order with the store, over all five cases.
    EXPECT_TRUE(m_Store.Asked().empty());
}

TEST_F(ShopFormTest, AVideoCellGrantsARevivePerWatchedVideo) {
    ASSERT_NE(Open(), nullptr);
    const int before = Count(Tickets);
    // A second round shows that the cell stays usable after a grant: the count must reach before +
    // 1 and then before + 2.
    for (int round = 1; round <= 2; ++round) {
        Press(ItemButton(1));
        m_World.Frames(5);  // the simulated video answers a moment later
        EXPECT_EQ(Count(Tickets), before + round);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(Shown()->gid, Tickets);
        CloseReward();
    }
}

TEST_F(ShopFormTest, TheFreeGiftCountsDownToOneSecondPastMidnightInEveryZone) {
    for (const char* zone : support::kTimeZones) {
        SCOPED_TRACE(zone);
        const support::TimeZoneGuard inZone(zone);
        // The step is the difference to the wanted moment and may be negative. One pass ends at
        // 00:00:01, so the next one moves the clock back by 2 seconds.
        m_Clock.Advance(At(2026, 12, 18, 23, 59, 59) - m_Clock.Now());
        // Marks the gift as taken at this very moment, so the shop opens in its counting state.
        PlayerService::Instance().userData.mGetFreeGift = m_Clock.Now();
        ShopForm* shop = Open();
        ASSERT_NE(shop, nullptr);
        const ShopFreeItem& free = *shop->FreeItem().front();
        EXPECT_TRUE(free.IsCounting());
        // The title starts one below RemainingSeconds, which gives 3 for 23:59:59. That is why the
        // count ends at 00:00:01 and not a second later.
        EXPECT_EQ(Title(), "Next gift in 00:00:02");
        m_Clock.Advance(kSecond);
        // Moving the clock does not redraw anything by itself; the form needs frames to notice the
        // new time.
        m_World.Frames(60);
        EXPECT_EQ(Title(), "Next gift in 00:00:01") << "at midnight";
        EXPECT_TRUE(free.IsCounting());
        m_Clock.Advance(kSecond);
        m_World.Frames(60);
        EXPECT_FALSE(free.IsCounting()) << "the count reaches 0 at 00:00:01 and the free button returns";
        EXPECT_EQ(Title(), "Free Gift");
        UIExtension::CloseUIForm(m_World.UI(), UIFormId::ShopForm);
        m_World.Frames(1);
    }
}

TEST_F(ShopFormTest, TheFreeGiftIsTakenOnceADayAndDrawsFromTheSeededSource) {
    ShopForm* shop = Open();
    ASSERT_NE(shop, nullptr);
    // Seeds whose first draw falls into each band of the draw.
    std::vector<std::pair<std::uint32_t, int>> seeds;
    // Seeds are searched for instead of written down, so the test does not depend on which number
    // a given seed yields. A draw's band is r / 25: 30 falls in band 1, and a later 40 is skipped
    // as the same band. The bound of 1000 ends the search if a band is never hit, and the ASSERT
    // below reports it.
    for (std::uint32_t seed = 1; seeds.size() < 4 && seed < 1000; ++seed) {
        engine::RandomStream probe(seed);
        const int r = probe.Range(0, ShopFreeItem::DrawRange);
        const bool newBand = std::none_of(seeds.begin(), seeds.end(), [r](const auto& s) { return s.second / 25 == r / 25; });
        if (newBand) seeds.emplace_back(seed, r);
    }
    ASSERT_EQ(seeds.size(), 4u);
    for (const auto& [seed, r] : seeds) {
        SCOPED_TRACE(r);
        // Clearing the stamp makes the gift available again without moving the clock, and
        // RefreshFreeData brings the open cell in line with it.
        PlayerService::Instance().userData.mGetFreeGift = 0;
        shop->RefreshFreeData();
        const GoodsData expected = ShopFreeItem::DrawReward(r, ShopForm::GetInfo(ShopForm::FreeGiftRow)->OriginalCoins());
        const int before = Count(expected.gid);
        // The shared source is seeded right before the press so that the gift's draw is the first
        // one and equals r. Any draw in between would shift the result into another band.
        engine::Random::InitState(seed);
        Press(FreeButton);
        EXPECT_TRUE(PlayerService::Instance().IsGetFreeGift());
        EXPECT_TRUE(shop->FreeItem().front()->IsCounting()) << "the video state before the pop-up";
        ASSERT_TRUE(Shown());
        EXPECT_EQ(Shown()->gid, expected.gid);
        EXPECT_EQ(Count(expected.gid), before + expected.nums);
        CloseReward();
        // The gift has been taken, so this press must change neither the count nor bring up a new
        // reward.
        Press(FreeButton);
        EXPECT_EQ(Count(expected.gid), before + expected.nums) << "once a day";
        EXPECT_FALSE(Reward());
    }
    // A new form must work out the counting state from the player's data, as nothing of the closed
    // one is left to it.
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::ShopForm);
    m_World.Frames(1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shop()->FreeItem().front()->IsCounting()) << "reopened the same day";
}

// Each case plays a list of steps against the form and the store, then compares the orders placed,
// the coins gained and the pop-up. The store answers only when a Pay, Cancel or Fail step tells it
// to, which leaves room to press again, close or reopen in between.
TEST_F(ShopFormTest, ACoinPackIsGrantedOnlyForAConfirmedPaymentAndOnce) {
    enum class Step { Buy, BuyOther, Pay, Cancel, Fail, CloseShop, Reopen, PutRewardAway };
    using enum Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::size_t asked;
        int gained;  // in packs of row 2
        bool shown;
    };
    const Case cases[] = {
        {"paid", {Buy, Pay}, 1, 1, true},
        {"cancelled", {Buy, Cancel}, 1, 0, false},
        {"failed", {Buy, Fail}, 1, 0, false},
        {"presses while the store answers", {Buy, Buy, BuyOther, Pay}, 1, 1, true},
        {"cancelled, then bought", {Buy, Cancel, Buy, Pay}, 2, 1, true},
        {"paid after the shop closed", {Buy, CloseShop, Pay}, 1, 1, false},
        {"paid after a reopening", {Buy, CloseShop, Reopen, Pay}, 1, 1, false},
        {"bought twice in turn", {Buy, Pay, PutRewardAway, Buy, Pay}, 2, 2, true},
    };
    const int pack = ShopForm::GetInfo(2)->CoinsNum();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(), nullptr);
        // The store keeps its list over all cases, so the orders of this case are the growth since
        // here.
        const std::size_t asked = m_Store.Asked().size();
        const int before = Count(Coins);
        for (const Step step : c.steps) {
            switch (step) {
                case Buy: Press(CoinButton(0)); break;
                case BuyOther: Press(CoinButton(1)); break;
                case Pay: m_Store.Pay(); break;
                case Cancel: m_Store.Cancel(); break;
                case Fail: m_Store.Fail(); break;
                case CloseShop: UIExtension::CloseUIForm(m_World.UI(), UIFormId::ShopForm); break;
                case Reopen: Open(); break;
                case PutRewardAway: CloseReward(); break;
            }
            m_World.Settle();
        }
        EXPECT_EQ(m_Store.Asked().size() - asked, c.asked);
        // The last order must be for the first pack, which also shows that the BuyOther press
        // never reached the store.
        EXPECT_EQ(m_Store.Asked().back(), "coin_pack_1");
        EXPECT_EQ(Count(Coins) - before, c.gained * pack);
        EXPECT_EQ(Shown().has_value(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Shown()->nums, pack);
            EXPECT_EQ(Reward()->Data().mGoldIcon, ShopForm::GetInfo(2)->IconAsset());
        }
        // No order may stay open, or the next case's answer could go to the wrong one.
        EXPECT_EQ(m_Store.Waiting(), 0u);
        CloseReward();
        // The case that pays after closing ends without a shop, so it is closed only if one is
        // there.
        if (Shop()) UIExtension::CloseUIForm(m_World.UI(), UIFormId::ShopForm);
        m_World.Frames(1);
    }
}

TEST_F(ShopFormTest, TheItemPackGrantsItsGoodsOncePaid) {
    ASSERT_NE(Open(), nullptr);
    const std::vector<int> goods{11006, 11007, 11009, 11011};
    std::vector<int> before;
    for (int id : goods) before.push_back(Count(id));
    Press(PackButton);
    // Pressing only places the order. Granting here would give the goods away on a payment that
    // may still be cancelled.
    for (std::size_t i = 0; i < goods.size(); ++i) EXPECT_EQ(Count(goods[i]), before[i]) << "not before the payment";
    ASSERT_EQ(m_Store.Asked(), std::vector<std::string>{"item_pack"});
    m_Store.Pay();
    m_World.Settle();
    for (std::size_t i = 0; i < goods.size(); ++i) EXPECT_EQ(Count(goods[i]), before[i] + 1) << goods[i];
    ASSERT_TRUE(Shown());
    // The pack grants four goods, but the pop-up presents it as the single goods 11006.
    EXPECT_EQ(Shown()->gid, 11006);
}

// The shipped template with a seventh coin cell: the table has no coin row for it.
std::string ShopWithSevenCoinCells() {
    std::ifstream file(testing::BuildAssets() / testing::FormFile("Shop", "ShopForm"), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    nlohmann::json tree = nlohmann::json::parse(text.str());
    // Depth-first search by name that returns a pointer into the tree, so edits through it reach
    // the dumped text, or null if nothing matches. A std::function is used because the lambda has
    // to call itself. A node without children yields a null value to loop over, which is zero
    // rounds.
    std::function<nlohmann::json*(nlohmann::json&, const std::string&)> find = [&](nlohmann::json& node, const std::string& name) -> nlohmann::json* {
        if (node.value("name", "") == name) return &node;
        for (auto& child : node["children"]) if (nlohmann::json* found = find(child, name)) return found;
        return nullptr;
    };
    nlohmann::json* coin = find(tree, "Coin0");
    // Copied by value before the array grows, since push_back may move the elements and leave the
    // coin pointer dangling.
    nlohmann::json copy = *coin;
    copy["name"] = "Coin6";
    // Only the direct children of CoinNode are looked through, because ItemNode has a child called
    // Node as well and a search of the whole tree could pick that one.
    for (auto& child : find(tree, "CoinNode")->at("children"))
        if (child.value("name", "") == "Node") child["children"].push_back(copy);
    return tree.dump();
}

class ShopCoinRowsTest : public ShopFormTest {
protected:
    // The edited text is registered under the shipped template's own path, so the form loads it in
    // place of the original.
    ShopCoinRowsTest() : ShopFormTest({{testing::FormFile("Shop", "ShopForm"), ShopWithSevenCoinCells()}}) {}
};

TEST_F(ShopCoinRowsTest, ACoinCellWithoutACoinRowIsLoggedAndStaysHidden) {
    ShopForm* shop = Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Coins().size(), 7u);
    EXPECT_TRUE(m_World.Log().HasError({"coin cell 6 has no coin pack row"}));
    // Index 6 is the added cell. Its neighbour at index 5 is checked too, so that one missing row
    // does not hide the cells that have theirs.
    EXPECT_FALSE(shop->Coins()[6]->transform()->gameObject().ActiveSelf());
    EXPECT_TRUE(shop->Coins()[5]->transform()->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace qk::main
