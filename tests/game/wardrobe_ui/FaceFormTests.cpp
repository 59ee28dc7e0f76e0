// The face page in the started game: the worn face previewed first, a locked face previewed, bought
// (the shop when coins are short) and worn, an owned face put on, and the variants marked as tapped.
#include <gtest/gtest.h>

#include <string>

#include "game/progression/PropService.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe_ui/FaceForm.h"
#include "game/wardrobe_ui/FaceItem.h"
#include "game/wardrobe_ui/FaceItemForm.h"
#include "tests/game/wardrobe_ui/WardrobeTestWorld.h"

namespace qk::main::testing {
namespace {

// Plays the face page by tapping cells, variant icons and the buy and use buttons, then reads back
// the marks, the buttons and the worn face. A tap on a cell changes the previewed face, while
// buying or using changes the worn one, and the tests keep the two apart. Both live in the shared
// SkinService, and the coins in PropService. The fixture must have opened the page before a helper
// is used.
constexpr int Coins = 11001;
constexpr int FreeFace = 101;
constexpr int LockedFace = 102;  // 200 coins
constexpr const char* Page = "Contain/PanelNode/FaceNode/";

class FacePageTest : public WardrobeWorld {
protected:
    void SetUp() override {
        WardrobeWorld::SetUp();
        ASSERT_NE(Open(), nullptr);
        Wardrobe()->RefreshFormByPage(FaceForm::Page, false);
        Frames(2);
    }
    FaceForm& Faces() const { return *Wardrobe()->mFaceItem.Get(); }
    // Returns null when no cell carries the face, so a caller that dereferences the result needs a
    // face known to be listed.
    FaceItemForm* Cell(int faceId) const {
        for (const auto& cell : Faces().Cells())
            if (cell->FaceId() == faceId) return cell.get();
        return nullptr;
    }
    // Takes face cells and variant icons alike through their common base. It runs no frames
    // itself; the tests do that before they read the page.
    static void Tap(const ItemRender& item) {
        item.gameObject()->GetComponent<engine::Button>()->OnClick().Emit();
    }
    // A missing cell or part also reads as not shown, so a false result does not prove that the
    // mark exists.
    bool CellShows(int faceId, const char* mark) const {
        const FaceItemForm* cell = Cell(faceId);
        const engine::Transform* part = cell ? cell->transform()->Find(mark) : nullptr;
        return part && part->gameObject().ActiveSelf();
    }
    // Returns the index of the single marked variant, -1 for none and -2 for more than one. With 1
    // and 4 marked it goes from -1 to 1 to -2, and a third mark leaves it at -2.
    int MarkedVariant() const {
        int marked = -1;
        for (std::size_t k = 0; k < Faces().Variants().size(); ++k)
            if (Faces().Variants()[k]->IsSelected()) marked = marked == -1 ? static_cast<int>(k) : -2;
        return marked;
    }
    bool BuyShown() const { return Shown(std::string(Page) + "Btn_Buy"); }
    bool UseShown() const { return Shown(std::string(Page) + "Btn_Use"); }
};

TEST_F(FacePageTest, TheWornFaceIsPreviewedFirstWithItsVariants) {
    EXPECT_EQ(Faces().CurrentSnakeFaceID(), FreeFace);
    EXPECT_EQ(SkinService::Instance().mSelectFaceId, FreeFace);
    EXPECT_TRUE(CellShows(FreeFace, "SelectTip"));
    EXPECT_TRUE(CellShows(FreeFace, "UseTip"));
    EXPECT_FALSE(CellShows(FreeFace, "LockTip"));
    EXPECT_TRUE(CellShows(LockedFace, "LockTip"));
    EXPECT_TRUE(CellShows(LockedFace, "BlackMask"));
    EXPECT_EQ(Cell(LockedFace)->Icons().size(), 6u);
    EXPECT_EQ(Faces().Variants().size(), 6u);
    EXPECT_EQ(MarkedVariant(), 0);
    EXPECT_FALSE(BuyShown());
    EXPECT_FALSE(UseShown());

    Tap(*Faces().Variants()[4]);
    Frames(1);
    EXPECT_EQ(MarkedVariant(), 4);
    Tap(*Cell(LockedFace)->Icons()[2]);  // a variant inside a cell plays too
    Frames(1);
    EXPECT_EQ(MarkedVariant(), 2);
}

TEST_F(FacePageTest, ALockedFaceIsBoughtWithCoinsAndAnOwnedOnePutOn) {
    SkinService& skins = SkinService::Instance();
    // 50 coins below the price of 200, so the first press on buy cannot succeed.
    PropService::Instance().ResetProp(Coins, 150);
    Tap(*Cell(LockedFace));
    Frames(2);
    EXPECT_EQ(Faces().CurrentSnakeFaceID(), LockedFace);
    EXPECT_TRUE(CellShows(LockedFace, "SelectTip"));
    EXPECT_FALSE(CellShows(FreeFace, "SelectTip"));
    EXPECT_EQ(MarkedVariant(), 0);
    EXPECT_TRUE(BuyShown());
    EXPECT_FALSE(UseShown());
    EXPECT_EQ(TextOf(std::string(Page) + "Btn_Buy/BtnLayout/Text_Number"), "200");

    Press(std::string(Page) + "Btn_Buy");  // short: the shop, nothing spent
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 150);
    EXPECT_FALSE(skins.HasFaceById(LockedFace));

    PropService::Instance().ResetProp(Coins, 500);
    Press(std::string(Page) + "Btn_Buy");
    Press(std::string(Page) + "Btn_Buy");
    // 500 less one price of 200; a second charge would have left 100.
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 300) << "charged once";
    EXPECT_EQ(skins.SnakeSkinData().mFaceId, LockedFace);
    EXPECT_FALSE(CellShows(LockedFace, "LockTip"));
    EXPECT_TRUE(CellShows(LockedFace, "UseTip"));
    EXPECT_FALSE(CellShows(FreeFace, "UseTip"));
    EXPECT_FALSE(BuyShown());
    // The bought face is put on by the purchase itself, so there is nothing left to use.
    EXPECT_FALSE(UseShown());

    Tap(*Cell(FreeFace));
    Frames(1);
    // Owned but not worn is the one state here that offers the use button.
    EXPECT_TRUE(UseShown());
    EXPECT_FALSE(BuyShown());
    Press(std::string(Page) + "Btn_Use");
    EXPECT_EQ(skins.SnakeSkinData().mFaceId, FreeFace);
    EXPECT_TRUE(CellShows(FreeFace, "UseTip"));
    EXPECT_FALSE(UseShown());
}

TEST_F(FacePageTest, AFaceWithoutARowIsNeitherSoldNorWorn) {
    // More than enough coins, so that a shortage cannot be what stops the purchase.
    PropService::Instance().ResetProp(Coins, 5000);
    Faces().OnChangeShowFace(999);
    EXPECT_FALSE(BuyShown());
    EXPECT_FALSE(UseShown());
    // The buy button is hidden for this face, so the handler is called directly to show that it
    // refuses by itself.
    Faces().OnBtnBuyClick();
    EXPECT_EQ(PropService::Instance().GetCount(Coins), 5000);
    EXPECT_EQ(SkinService::Instance().SnakeSkinData().mFaceId, FreeFace);
}

}  // namespace
}  // namespace qk::main::testing
