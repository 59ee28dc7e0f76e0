// The customise page in the started game: composing a custom skin with undo and its price, the refusal
// of one repeated colour or an owned sequence, the shop when coins are short, and a purchase worn at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameTables.h"
#include "game/data/tables/QKCustomizeInfo.h"
#include "game/progression/PropService.h"
#include "game/ui/UIExtension.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe_ui/CustomizeForm.h"
#include "game/wardrobe_ui/CustomizeItemForm.h"
#include "tests/game/wardrobe_ui/WardrobeTestWorld.h"

namespace qk::main::testing {
namespace {

// Drives the customise page through its own buttons and compares the page with the composed
// colours, the coin count and the owned custom skins. The fixture opens the wardrobe and turns to
// the page; Tap adds a colour, and Compose first undoes back to the starting colour and then taps
// a new sequence. Both tests watch one shared list, SkinService's TempSkin, so what one step
// composes is still there for the next until it is undone or bought.
constexpr int Coins = 11001;
constexpr const char* Page = "Contain/PanelNode/CustomizeNode/";

class CustomizePageTest : public WardrobeWorld {
protected:
    void SetUp() override {
        WardrobeWorld::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the helpers below may
        // dereference the wardrobe unchecked.
        ASSERT_NE(Open(), nullptr);
        Wardrobe()->RefreshFormByPage(CustomizeForm::Page, false);
        Frames(1);
    }
    CustomizeForm& Customize() const { return *Wardrobe()->mCustomizeItem.Get(); }
    // Taps the cell of that colour through its button and lets the notice arrive.
    void Tap(int colour) {
        for (const engine::Ref<CustomizeItemForm>& cell : Customize().Cells()) {
            // Cells that are empty or have no data yet are passed over rather than dereferenced.
            if (!cell.Get() || !cell->Data() || cell->Data()->ItemId != colour) continue;
            cell->GetComponent<engine::Button>()->OnClick().Emit();
            Frames(1);
            return;
        }
        // FAIL leaves Tap alone, not the calling test, which goes on with the colour missing.
        FAIL() << "no cell for colour " << colour;
    }
    // Undoes until one colour is left, since the first cannot be removed, then taps the rest. With
    // 20 as the first colour, Compose({3, 3}) ends as 20, 3, 3.
    void Compose(const std::vector<int>& colours) {
        while (SkinService::Instance().TempSkin.size() > 1) Press(std::string(Page) + "Btn_Revocation");
        for (const int colour : colours) Tap(colour);
        Frames(1);
    }
    bool ButtonsShown() const {
        const bool undo = Shown(std::string(Page) + "Btn_Revocation");
        EXPECT_EQ(undo, Shown(std::string(Page) + "Btn_Buy")) << "undo and buy show together";
        return undo;
    }
    std::string Price() const { return TextOf(std::string(Page) + "Btn_Buy/BtnLayout/Text_Number"); }
    // A reference to the live list, so each call sees the colours as they are at that moment.
    static const std::vector<int>& Scratch() { return SkinService::Instance().TempSkin; }
};

TEST_F(CustomizePageTest, ColoursAreComposedAndUndoneWithTheirPrice) {
    EXPECT_EQ(Customize().Cells().size(), GameTables::Rows<QKCustomizeInfo>().size());
    EXPECT_EQ(Scratch(), std::vector<int>{20});
    EXPECT_EQ(SkinService::Instance().mShowSkinId, 1) << "the showcase wears the plain skin";
    EXPECT_FALSE(ButtonsShown());

    Tap(3);
    EXPECT_EQ(Scratch(), (std::vector<int>{20, 3}));
    EXPECT_TRUE(ButtonsShown());
    // Each colour after the first adds 50: one extra is X50, two are X100.
    EXPECT_EQ(Price(), "X50");
    Tap(3);
    EXPECT_EQ(Price(), "X100");

    Press(std::string(Page) + "Btn_Revocation");
    EXPECT_EQ(Price(), "X50");
    Press(std::string(Page) + "Btn_Revocation");
    EXPECT_EQ(Scratch(), std::vector<int>{20});
    EXPECT_FALSE(ButtonsShown());
    // The undo button is hidden by now, so the service is called directly to reach the lower
    // bound.
    SkinService::Instance().RemoveCustomizeSkin();
    EXPECT_EQ(Scratch(), std::vector<int>{20}) << "the first colour always stays";

    // The list stops at the showcase's drawn parts.
    for (int i = 0; i < 40; ++i) Tap(3);
    EXPECT_EQ(static_cast<int>(Scratch().size()), SkinService::Instance().CustomizeColorLimit);
}

TEST_F(CustomizePageTest, APurchaseIsChargedWornAndRefusedWhenRepeatedOrShort) {
    SkinService& skins = SkinService::Instance();
    // 120 coins pay for one extra colour and leave 70, which is too little for the 100 asked at
    // the end.
    PropService::Instance().ResetProp(Coins, 120);
    const std::size_t customs = skins.SnakeSkinData().mCustomizeSkinList.size();

    Compose({20});  // one colour repeated: priced, but no new skin
    EXPECT_EQ(Price(), "X50");
    Press(std::string(Page) + "Btn_Buy");
    m_World.Settle();
    EXPECT_TRUE(UIExtension::HasUIForm(m_World.UI(), UIFormId::MsgDialogForm)) << "tip 4002";
    // Closed here so that the later check for the same dialog cannot be met by this one.
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::MsgDialogForm);
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 120);

    Compose({3});
    Press(std::string(Page) + "Btn_Buy");
    Frames(2);
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 70);
    ASSERT_EQ(skins.SnakeSkinData().mCustomizeSkinList.size(), customs + 1);
    const CustomizeSkinData& bought = skins.SnakeSkinData().mCustomizeSkinList.back();
    EXPECT_EQ(bought.mColorList, (std::vector<int>{20, 3}));
    EXPECT_EQ(skins.SnakeSkinData().mSkinId, bought.mId) << "worn at once";
    EXPECT_EQ(Scratch(), std::vector<int>{20});
    EXPECT_FALSE(ButtonsShown());

    Compose({3});  // owned already
    Press(std::string(Page) + "Btn_Buy");
    m_World.Settle();
    EXPECT_TRUE(UIExtension::HasUIForm(m_World.UI(), UIFormId::MsgDialogForm)) << "tip 4002";
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::MsgDialogForm);

    Compose({3, 3});  // another sequence, 100 coins: short
    Press(std::string(Page) + "Btn_Buy");
    Frames(2);
    // Still 70, which covers both the refused repeat and the purchase that was short.
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 70);
    EXPECT_EQ(skins.SnakeSkinData().mCustomizeSkinList.size(), customs + 1);
    EXPECT_EQ(Scratch(), (std::vector<int>{20, 3, 3})) << "the composed colours stay for after the shop";
}

}  // namespace
}  // namespace qk::main::testing
