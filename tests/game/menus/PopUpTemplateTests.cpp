// The shipped pop-up templates (the league screen and the season result among them): each opens through
// the UI form table and carries every node its form looks up; the information page reads its
// "heading#name|value" text into reused rows; the grid reward merges its goods and grants them once on
// closing.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/menus/CurrencyRewardForm.h"
#include "game/menus/InformationForm.h"
#include "game/progression/PropService.h"
#include "game/ui/MsgDialogData.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

class PopUpTemplateTest : public ::testing::Test {
protected:
    // The empty list replaces no asset, so the forms open on the shipped templates.
    testing::FormTestWorld m_World{{}};
};

TEST_F(PopUpTemplateTest, EachTemplateHoldsTheNodesItsFormLooksUp) {
    // userData is what each form expects on opening, and its stored type matters: std::any gives a
    // value back only as exactly that type, so 6 goes in as int and the form ids as UIFormId.
    struct Case {
        UIFormId id;
        std::any userData;
        std::vector<const char*> paths;
    };
    // One reward serves both reward forms; here it only has to fill their screens, as the granting
    // is tested further down.
    const RewardData goods(UIFormId::None, {GoodsData(11001, 10)}, "", false, false);
    const Case cases[] = {
        {UIFormId::MsgDialogForm, MsgDialogData(0, "x", 0.0f), {"Image/MessageTxt"}},
        {UIFormId::RewardForm, goods,
         {"Contain/Grid", "Contain/Grid/Item", "Contain/Grid/Item/Image_Light", "Contain/Grid/Item/Image_Icon",
          "Contain/Grid/Item/Text_Number", "Contain/DoubleNode", "Contain/DoubleNode/OnButtonClose",
          "Contain/DoubleNode/OnButtonAd", "Contain/DoubleNode/Text_RewardTip", "Contain/OtherNode",
          "Contain/OtherNode/Text_Tip", "Contain/OtherNode/OnButtonDefine"}},
        {UIFormId::CurrencyRewardForm, goods,
         {"BgImage", "Contain/GridBg/Grid/Grid1", "Contain/GridBg/Grid/Grid2", "Contain/GridBg/Item",
          "Contain/GridBg/Item/ImageBg", "Contain/GridBg/Item/ImageBg/Image_Icon", "Contain/GridBg/Item/ImageBg/Text"}},
        {UIFormId::RewardSkinForm, 6,
         {"Contain/SnakeBg/SnakeNode", "Contain/SnakeBg/SnakeNode/Head/StaticFace/Eyes",
          "Contain/SnakeBg/SnakeNode/Head/StaticFace/Mouth", "Contain/Btn_Close"}},
        {UIFormId::SnakeShowForm, 6,
         {"Contain/SnakeNode", "Contain/SnakeNode/Head/StaticFace/Eyes", "Contain/SnakeNode/Head/StaticFace/Mouth",
          "Contain/OnButtonDefine"}},
        {UIFormId::InformationForm, UIFormId::RankForm,
         {"Contain/ImageBg/TitleName", "Contain/ImageBg/Scroll View/Viewport/Content",
          "Contain/ImageBg/Scroll View/Viewport/Content/Title/Text", "Contain/ImageBg/Scroll View/Viewport/Content/Item",
          "Contain/ImageBg/Scroll View/Viewport/Content/Item/Text_Name",
          "Contain/ImageBg/Scroll View/Viewport/Content/Item/Text_Data", "Contain/ImageBg/OnButtonClose"}},
        {UIFormId::RankForm, {},
         {"Contain/Btn_Close", "Contain/RankNode/Button_Same", "Contain/RankNode/Button_Same/Image_Select",
          "Contain/RankNode/Button_Total", "Contain/RankNode/Button_Total/Image_Select", "Contain/RankNode/SameRank",
          "Contain/RankNode/TotalRank", "Contain/RankNode/SameRank/Viewport/Content",
          "Contain/RankNode/SameRank/Viewport/Content/Item", "Contain/RankNode/TotalRank/Viewport/Content",
          "Contain/RankNode/TotalRank/Viewport/Content/TotalItem", "Contain/RankNode/SameRank/PlayerItem",
          "Contain/RankNode/SameRank/Viewport/Content/Item/Image_Tip/Text_Level",
          "Contain/RankNode/SameRank/Viewport/Content/Item/Text_Name",
          "Contain/RankNode/SameRank/Viewport/Content/Item/Image_ScoreTip/Text_Score",
          "Contain/RankNode/SameRank/Viewport/Content/Item/Image_Rank",
          "Contain/RankNode/SameRank/Viewport/Content/Item/Text_Rank",
          "Contain/RankNode/SameRank/Viewport/Content/Item/Image_Select",
          "Contain/RankNode/SameRank/PlayerItem/Image_Tip/Text_Level", "Contain/RankNode/SameRank/PlayerItem/Text_Name",
          "Contain/RankNode/SameRank/PlayerItem/Image_ScoreTip/Text_Score",
          "Contain/RankNode/SameRank/PlayerItem/Image_Rank", "Contain/RankNode/SameRank/PlayerItem/Text_Rank",
          "Contain/RankNode/SameRank/PlayerItem/Image_Select",
          "Contain/RankNode/TotalRank/Viewport/Content/TotalItem/InfoNode/Image_Rank",
          "Contain/RankNode/TotalRank/Viewport/Content/TotalItem/InfoNode/Text_Rank",
          "Contain/RankNode/TotalRank/Viewport/Content/TotalItem/InfoNode/Image_Tip/Text_Level",
          "Contain/RankNode/TotalRank/Viewport/Content/TotalItem/InfoNode/Text_Name",
          "Contain/RankNode/TotalRank/Viewport/Content/TotalItem/InfoNode/Text_Kill",
          "Contain/RankNode/TotalRank/Viewport/Content/TotalItem/InfoNode/Text_Score",
          "Contain/RankNode/TotalRank/Viewport/Content/TotalItem/SnakeNode/Head/StaticFace/Eyes",
          "Contain/RankNode/TotalRank/Viewport/Content/TotalItem/Image_Select", "Contain/PlayerNode/Image_Time/Text_Time",
          "Contain/PlayerNode/Image_Icon", "Contain/PlayerNode/NextReward", "Contain/PlayerNode/NextReward/Text_Number",
          "Contain/PlayerNode/Text_Score", "Contain/PlayerNode/Image_SliderBg", "Contain/PlayerNode/Button_Play",
          "Contain/PlayerNode/Button_Info"}},
        {UIFormId::CongratulationsForm, {},
         {"Contain/Reward1", "Contain/Reward1/Image_Rank", "Contain/Reward1/Image_Light/Image", "Contain/Reward2",
          "Contain/Reward2/SnakeNode/Head/StaticFace/Mouth", "Contain/Text_Tip", "Contain/Button_Ok",
          "Contain/Button_Receive"}},
    };
    // Forms are opened one at a time in the same world, and two frames let each closing finish
    // before the next opening.
    for (const Case& c : cases) {
        m_World.Open(c.id, c.userData);
        const UGuiForm* form = m_World.Form(c.id);
        // A form that did not open ends the test, since its transform is used next; a missing node
        // is only noted, so that one run lists every gap of a template.
        ASSERT_NE(form, nullptr) << static_cast<int>(c.id);
        for (const char* path : c.paths) EXPECT_NE(form->transform().Find(path), nullptr) << static_cast<int>(c.id) << " " << path;
        UIExtension::CloseUIForm(m_World.UI(), c.id);
        m_World.Frames(2);
    }
    // The log gathers errors from every opening above, so one check at the end covers them all.
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

TEST_F(PopUpTemplateTest, InformationPageSplitsItsTextIntoHeadingAndRows) {
    // The shipped texts are taken out first so that the short ones can take their keys. Key 4048
    // is the page asked for by RankForm, 4028 the one for TurnTableForm.
    GameEntryBase::Localization->RemoveRawString("4048");
    // Split at '#', this gives the heading h and the parts a|1 and b|2, each of which splits at
    // '|' into a name and a value.
    GameEntryBase::Localization->AddRawString("4048", "h#a|1#b|2");
    GameEntryBase::Localization->RemoveRawString("4028");
    // A heading and a single part without '|', to see what a reused row does when no value is
    // given.
    GameEntryBase::Localization->AddRawString("4028", "w#only name");
    // Takes a row and the name of its child; the child must exist and carry a Text, as nothing is
    // checked on the way.
    const auto text = [](const InformationItem& row, const char* child) {
        return row.transform()->Find(child)->gameObject().GetComponent<engine::Text>()->GetText();
    };
    // The user data is not the form to open but the one whose rules are wanted; it selects the
    // text.
    m_World.Open(UIFormId::InformationForm, UIFormId::RankForm);
    auto* page = dynamic_cast<InformationForm*>(m_World.Form(UIFormId::InformationForm));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->transform().Find("Contain/ImageBg/Scroll View/Viewport/Content/Title/Text")
                  ->gameObject().GetComponent<engine::Text>()->GetText(), "h");
    // Asserted because the lines below index both rows.
    ASSERT_EQ(page->Rows().size(), 2u);
    EXPECT_EQ(text(*page->Rows()[0], "Text_Name"), "a");
    EXPECT_EQ(text(*page->Rows()[0], "Text_Data"), "1");
    EXPECT_EQ(text(*page->Rows()[1], "Text_Name"), "b");
    EXPECT_EQ(text(*page->Rows()[1], "Text_Data"), "2");

    UIExtension::CloseUIForm(m_World.UI(), UIFormId::InformationForm);
    m_World.Frames(2);
    // The second page has one row where the first had two. Row 0 is written over, keeping the old
    // value 1, and row 1 stays in Rows() but is switched off, which is why index 1 is still valid.
    m_World.Open(UIFormId::InformationForm, UIFormId::TurnTableForm);
    page = dynamic_cast<InformationForm*>(m_World.Form(UIFormId::InformationForm));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(*page->Rows()[0], "Text_Name"), "only name");
    EXPECT_EQ(text(*page->Rows()[0], "Text_Data"), "1") << "a row without '|' keeps its value text";
    EXPECT_FALSE(page->Rows()[1]->gameObject()->ActiveSelf()) << "the second row is hidden";
}

TEST_F(PopUpTemplateTest, GridRewardMergesItsGoodsAndGrantsThemOnce) {
    // Taken before the form opens, so the check measures the gain, whatever the player already
    // owned.
    const int coins = PropService::Instance().GetCount(11001);
    // Three goods of two ids: the two lots of 11001 become one cell of 150, and 12004 takes the
    // second. OnConfirm ties the grant to the closing.
    m_World.Open(UIFormId::CurrencyRewardForm,
                 RewardData(UIFormId::None, {GoodsData(11001, 100), GoodsData(11001, 50), GoodsData(12004, 1)}, "", false,
                            false, RewardGrant::OnConfirm));
    auto* form = dynamic_cast<CurrencyRewardForm*>(m_World.Form(UIFormId::CurrencyRewardForm));
    ASSERT_NE(form, nullptr);
    // A lower bound is enough here, as the test needs only the first two cells to exist.
    ASSERT_GE(form->Cells().size(), 2u);
    EXPECT_EQ(form->Cells()[0]->Data().mGoodData.nums, 150);
    EXPECT_EQ(form->Cells()[1]->Data().mGoodData.gid, 12004);
    engine::Button* close = form->transform().Find("BgImage")->gameObject().GetComponent<engine::Button>();
    close->Press();
    // No frame runs between the presses, so the second one arrives while the form is still there.
    // A grant per press would add 300 coins in place of 150.
    close->Press();
    // Leaves time for the closing to run to its end before the counts are read.
    m_World.Frames(60);
    EXPECT_EQ(PropService::Instance().GetCount(11001) - coins, 150);
    EXPECT_TRUE(SkinService::Instance().HasSkinById(46)) << "the pass goods became its skin";
    EXPECT_EQ(m_World.Form(UIFormId::CurrencyRewardForm), nullptr);

    // Merging keeps the place where an id first appears: 1 is given as 1 and later as 2, and comes
    // out first with 3. The seven entries become six.
    const std::vector<std::pair<int, int>> six = CurrencyRewardForm::Merge(
        {GoodsData(1, 1), GoodsData(2, 1), GoodsData(3, 1), GoodsData(1, 2), GoodsData(4, 1), GoodsData(5, 1), GoodsData(6, 1)});
    EXPECT_EQ(six, (std::vector<std::pair<int, int>>{{1, 3}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
}

}  // namespace
}  // namespace qk::main
