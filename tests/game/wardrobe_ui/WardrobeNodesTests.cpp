// The face-part and reaction-group pages in the started game: part prices summed over the previewed
// parts that differ from the worn ones, the preview reset on leaving, a purchase that puts the parts on;
// groups sorted owned first, bought with coins, earned by videos and kept over a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/KeyValueSettingHelper.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKStaticFaceInfo.h"
#include "game/progression/PropService.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/storage/KeyValueStore.h"
#include "tests/game/wardrobe_ui/WardrobeTestWorld.h"
#include "tests/support/TempFolder.h"

namespace qk::main::testing {
namespace {

// Exercises the two wardrobe pages that sell things, the face parts on tab 3 and the reaction
// groups on tab 4. A fixture for each opens the wardrobe on its page; the tests then preview an
// entry, press the template's buttons and compare the price label, the coins and what SkinService
// holds as worn. The sorting is checked as a plain function without a game. The restart test uses
// no fixture, as it has to build and tear down the game several times over one settings file.
constexpr int Coins = 11001;
constexpr const char* PartPage = "Contain/PanelNode/PartNode/";
constexpr const char* GroupPage = "Contain/PanelNode/ReactionGroupNode/";

class PartPageTest : public WardrobeWorld {
protected:
    void SetUp() override {
        WardrobeWorld::SetUp();
        // Has to be on before page 3 is shown, or the face tab would bring up the face item and
        // leave the part node inactive. TearDown switches it off again.
        SetStaticFace(true);
        // Eyes 2 are worn, so that the worn cell is among the first shown.
        SkinService::Instance().UsePart(*GameTables::Find<QKStaticFaceInfo>(2));
        ASSERT_NE(Open(), nullptr);
        Wardrobe()->RefreshFormByPage(3, false);
        Frames(2);
        // Forgets the previews heard during the opening, so each test counts from its own first
        // tap.
        m_Previews.clear();
    }
    void TearDown() override {
        SetStaticFace(false);
        WardrobeWorld::TearDown();
    }
    StaticFaceNode& Parts() const { return *Wardrobe()->PartNode(); }
    void Preview(int partId) {
        // Calls the page's handler directly, so a part can be previewed even when no cell for it
        // is on screen.
        Parts().OnSelect(GameTables::Find<QKStaticFaceInfo>(partId));
        Frames(1);
    }
    std::string Price() const {
        // The word "hidden" keeps a missing button apart from any price, so one comparison checks
        // both visibility and amount.
        return Shown(std::string(PartPage) + "GoldBuyBtn") ? TextOf(std::string(PartPage) + "GoldBuyBtn/BtnLayout/Text_Number")
                                                           : "hidden";
    }
    const StaticFaceItem* Cell(int partId) const {
        // An item may have no object or an inactive one, so both are checked before it counts as
        // shown. Null means that no visible cell carries the part, and callers must test for it
        // before use.
        for (const auto& [object, item] : Parts().Items())
            if (item->Id == partId && item->gameObject() && item->gameObject()->ActiveSelf()) return item.get();
        return nullptr;
    }
    static std::vector<int> Worn() { return SkinService::Instance().SnakeSkinData().mPartList; }
};

TEST_F(PartPageTest, PreviewedPartsArePricedTogetherAndPutOnWithOnePurchase) {
    // The worn list holds the eyes first and a second part, 115, after them; the prices below
    // arise from what differs from this pair.
    ASSERT_EQ(Worn(), (std::vector<int>{2, 115}));
    EXPECT_EQ(Price(), "hidden");
    ASSERT_NE(Cell(2), nullptr);
    EXPECT_TRUE(Cell(2)->IsWorn());
    EXPECT_TRUE(Cell(2)->IsSelected());

    // A tap on a shown cell previews its part.
    ASSERT_NE(Cell(3), nullptr);
    // Goes through the cell's own button, which the Preview helper bypasses, and so proves that
    // the cell is wired to the page.
    Cell(3)->gameObject()->GetComponent<engine::Button>()->OnClick().Emit();
    Frames(1);
    EXPECT_EQ(Parts().Select()[0], 3);
    EXPECT_EQ(m_Previews, std::vector<int>{3});
    EXPECT_TRUE(Cell(3)->IsSelected());
    EXPECT_FALSE(Cell(2)->IsSelected());
    EXPECT_EQ(Price(), "hidden") << "eyes 3 are free";

    // The price is the sum over the previewed parts that are not worn: eyes 13 cost 100, part 117
    // adds 50 for 150, and going back to the worn eyes 2 leaves 50.
    Preview(13);
    EXPECT_EQ(Price(), "x100");
    Preview(117);
    EXPECT_EQ(Price(), "x150");
    Preview(2);
    EXPECT_EQ(Price(), "x50") << "the worn eyes no longer count";

    // Ten coins short of the 50 asked, so the press must leave the worn parts alone.
    PropService::Instance().ResetProp(Coins, 40);
    Press(std::string(PartPage) + "GoldBuyBtn");
    EXPECT_EQ(Worn(), (std::vector<int>{2, 115})) << "short: the shop, nothing worn";
    PropService::Instance().ResetProp(Coins, 200);
    // Part 117 is still previewed after the refused purchase, so adding eyes 13 makes 150 again.
    // The first press takes 200 down to 50; after it the preview equals the worn parts and the
    // second press finds nothing to sell.
    Preview(13);
    Press(std::string(PartPage) + "GoldBuyBtn");
    Press(std::string(PartPage) + "GoldBuyBtn");
    Frames(1);
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 50) << "charged once";
    EXPECT_EQ(Worn(), (std::vector<int>{13, 117}));
    EXPECT_EQ(Price(), "hidden");
    EXPECT_FALSE(Cell(2)->IsWorn());
}

TEST_F(PartPageTest, LeavingTheTabReturnsThePreviewToTheWornParts) {
    Preview(13);
    // Clears the notice for eyes 13, so the single entry expected below is the reset on leaving.
    m_Previews.clear();
    Wardrobe()->RefreshFormByPage(2, false);
    Frames(1);
    EXPECT_EQ(Parts().Select()[0], 2);
    EXPECT_EQ(m_Previews, std::vector<int>{2}) << "the showcase hears the worn eyes";
    Wardrobe()->RefreshFormByPage(3, false);
    // Coming back must not revive the old preview: with the selection equal to the worn parts
    // there is nothing to price.
    EXPECT_EQ(Price(), "hidden");
}

class GroupPageTest : public WardrobeWorld {
protected:
    void SetUp() override {
        WardrobeWorld::SetUp();
        ASSERT_NE(Open(), nullptr);
        Wardrobe()->RefreshFormByPage(4, false);
        Frames(2);
    }
    ReactionGroupNode& Groups() const { return *Wardrobe()->GroupNode(); }
    // Selecting only previews a group; wearing it takes a purchase or the use button.
    void Preview(int groupId) {
        Groups().OnSelect(groupId);
        Frames(1);
    }
    std::string ButtonText(const char* button) const {
        const std::string path = std::string(GroupPage) + button;
        return Shown(path) ? TextOf(path + "/BtnLayout/Text_Number") : "hidden";
    }
    bool UseShown() const { return Shown(std::string(GroupPage) + "UseBtn"); }
};

TEST(ReactionGroupSort, OwnedGroupsComeFirstInOnePass) {
    // The first case shows that the order is not stable: the unowned 1 and the owned 4 trade
    // places while 2 and 3 stay, giving 4, 2, 3, 1, where a stable sort would give 2, 4, 1, 3.
    const struct {
        std::vector<int> ids;
        std::vector<int> owned;
        std::vector<int> sorted;
    } cases[] = {
        {{1, 2, 3, 4}, {2, 4}, {4, 2, 3, 1}},  // [A, B, C, D] with B, D owned: [D, B, C, A]
        {{1, 2, 3}, {1, 2}, {1, 2, 3}},       // in order already: unchanged
        {{1, 2, 3}, {}, {1, 2, 3}},
        {{5}, {5}, {5}},
    };
    for (const auto& c : cases) {
        // Sorted in place, so each case works on a copy.
        std::vector<int> ids = c.ids;
        ReactionGroupNode::SortOwnedFirst(ids, [&](int id) { return std::find(c.owned.begin(), c.owned.end(), id) != c.owned.end(); });
        EXPECT_EQ(ids, c.sorted);
    }
}

TEST_F(GroupPageTest, ACoinGroupIsBoughtAndWornAtOnce) {
    SkinService& skins = SkinService::Instance();
    // Group 1 is worn from the start, which is why none of the three buttons shows.
    EXPECT_EQ(Groups().Select(), 1);
    EXPECT_EQ(ButtonText("GoldBuyBtn"), "hidden");
    EXPECT_EQ(ButtonText("AdBtn"), "hidden");
    EXPECT_FALSE(UseShown());
    EXPECT_EQ(Groups().Infos().front(), 1) << "the free group first";

    Preview(2);  // 500 coins
    EXPECT_EQ(ButtonText("GoldBuyBtn"), "x500");
    EXPECT_FALSE(UseShown());
    // One coin below the price of 500, the nearest amount that must be refused.
    PropService::Instance().ResetProp(Coins, 499);
    Press(std::string(GroupPage) + "GoldBuyBtn");
    EXPECT_FALSE(skins.IsBuyReactionGroup(2));
    PropService::Instance().ResetProp(Coins, 1200);
    Press(std::string(GroupPage) + "GoldBuyBtn");
    // Press does not look at visibility, so this reaches the handler although the button should be
    // hidden by now; the page itself must refuse to charge twice. 1200 less one price of 500
    // leaves 700.
    Press(std::string(GroupPage) + "GoldBuyBtn");
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 700) << "charged once";
    EXPECT_TRUE(skins.IsBuyReactionGroup(2));
    EXPECT_EQ(skins.SnakeSkinData().mReactionGroupId, 2);
    // Compares only the first two entries, the owned ones; the order of the unowned rest is left
    // open.
    EXPECT_EQ(std::vector<int>(Groups().Infos().begin(), Groups().Infos().begin() + 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(ButtonText("GoldBuyBtn"), "hidden");

    Preview(1);  // owned, not worn: only the use button
    EXPECT_TRUE(UseShown());
    Press(std::string(GroupPage) + "UseBtn");
    EXPECT_EQ(skins.SnakeSkinData().mReactionGroupId, 1);
    EXPECT_FALSE(UseShown());
}

// Videos count for the group shown at the press and each step is kept over a restart.
TEST(GroupPageRestart, VideoProgressOwnsTheGroupAndSurvivesARestart) {
    support::TempFolder folder;
    const std::filesystem::path file = folder.Path() / engine::KeyValueStore::FileName;
    // One call is one session of the game. The store is declared before the world, so the world
    // that uses it is destroyed first, and the next call opens the same file with new objects.
    const auto run = [&](const std::function<void(FormTestWorld&, ReactionGroupNode&)>& steps) {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        FormTestWorld world({}, std::make_unique<KeyValueSettingHelper>(store));
        world.Open(UIFormId::WardrobeForm);
        auto* wardrobe = dynamic_cast<WardrobeForm*>(world.Form(UIFormId::WardrobeForm));
        ASSERT_NE(wardrobe, nullptr);
        wardrobe->RefreshFormByPage(4, false);
        world.Frames(1);
        steps(world, *wardrobe->GroupNode());
        // The quit notice goes out while world and store still exist, so anything that acts on
        // quitting can still reach them.
        world.World().Engine().Loop().NotifyApplicationQuit();
    };
    const auto adText = [](FormTestWorld& world) {
        const engine::Transform* text = world.Form(UIFormId::WardrobeForm)->transform().Find(
            std::string(GroupPage) + "AdBtn/BtnLayout/Text_Number");
        return text ? text->gameObject().GetComponent<engine::Text>()->GetText() : "";
    };
    // Watches one video for group 3, which must be selected on entry. Group 1 is selected while
    // the answer is pending, so the step has to be credited to the group of the press and not to
    // the one showing later. Group 3 is selected again at the end so that its label can be read.
    const auto watch = [](FormTestWorld& world, ReactionGroupNode& groups) {
        groups.OnClickAd();
        groups.OnSelect(1);  // another group previewed before the answer
        world.World().RunUntil([&] { return groups.Offer().GetState() != RewardAdOffer::State::AdPending; });
        world.Frames(1);
        groups.OnSelect(3);
    };
    // Group 3 costs three videos.
    run([&](FormTestWorld& world, ReactionGroupNode& groups) {
        groups.OnSelect(3);
        EXPECT_EQ(adText(world), "x3");
        watch(world, groups);
        EXPECT_EQ(adText(world), "x2");
    });
    // The count starts at 2, kept from the first session; two more videos take it to 1 and then to
    // ownership.
    run([&](FormTestWorld& world, ReactionGroupNode& groups) {
        groups.OnSelect(3);
        EXPECT_EQ(adText(world), "x2");
        watch(world, groups);
        EXPECT_EQ(adText(world), "x1");
        watch(world, groups);
        EXPECT_TRUE(SkinService::Instance().IsBuyReactionGroup(3));
        EXPECT_EQ(SkinService::Instance().SnakeSkinData().mReactionGroupId, 3) << "worn once owned";
    });
    // Takes no steps and only reads, so ownership and the worn group must come from what was kept.
    run([&](FormTestWorld&, ReactionGroupNode&) {
        EXPECT_TRUE(SkinService::Instance().IsBuyReactionGroup(3));
        EXPECT_EQ(SkinService::Instance().SnakeSkinData().mReactionGroupId, 3);
    });
}

}  // namespace
}  // namespace qk::main::testing
