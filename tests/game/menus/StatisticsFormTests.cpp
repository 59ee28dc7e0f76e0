// The profile: its time texts, games summed over the modes, the experience bar of a level-0 record,
// and what closing stores and announces (a rolled portrait, an edited name, neither).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/data/records/GMUserData.h"
#include "game/menus/StatisticsForm.h"
#include "game/progression/PlayerService.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/InputField.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

// Fractions of a second are dropped and a negative time reads as zero. A larger unit appears only
// once it is reached, but the smaller ones then stay even at zero: 3600 gives "1h 0m 0s", and 3725
// is 3600 + 2 * 60 + 5, so "1h 2m 5s".
TEST(StatisticsFormRules, TimeTextsGamesAndExperience) {
    const struct {
        double seconds;
        const char* text;
    } times[] = {{0, "0s"}, {59.9, "59s"}, {61, "1m 1s"}, {3600, "1h 0m 0s"}, {3725, "1h 2m 5s"}, {-4, "0s"}};
    for (const auto& c : times) EXPECT_EQ(StatisticsForm::BuildTimeString(c.seconds), c.text) << c.seconds;

    // Each field holds a different power of two, so 1 + 2 + 4 + 8 + 16 = 31 comes out only when
    // each is added once; a wrong sum shows which mode was left out.
    GMUserData data;
    data.mGamesPlayed = 1;
    data.timeLimitGamePlay = 2;
    data.survivalGamePlay = 4;
    data.teamGamePlay = 8;
    data.speedGamePlay = 16;
    EXPECT_EQ(StatisticsForm::GamesPlayed(data), 31);

    // The arguments are experience, then level. 3 points filling 0.75 of the bar means level 2
    // needs 4 points.
    EXPECT_FLOAT_EQ(StatisticsForm::ExpProgress(3, 2), 0.75f);
    EXPECT_FLOAT_EQ(StatisticsForm::ExpProgress(5, 0), 0.0f) << "a level-0 record divides by nothing";
}

// Counts the home channel's "RefreshPlayerInfo" notices.
struct RefreshListener {
    int count = 0;
    void OnEvent(appfw::EventSender, const QKEventArgs& e) {
        // The type is checked because the subscription is to the whole channel, and another kind
        // of notice must not raise the count.
        if (e.EventType == Constant::Notification::RefreshPlayerInfo) ++count;
    }
};

class StatisticsFormTest : public ::testing::Test {
protected:
    // Looked up afresh on each call and null once the form has closed, so the tests can use it to
    // check that a close went through.
    StatisticsForm* Form() const { return dynamic_cast<StatisticsForm*>(m_World.Form(UIFormId::StatisticsForm)); }
    void SetUp() override {
        QKNotification::AddNotification<RefreshListener>(Constant::Notification::EventId_Home, m_Listener, &RefreshListener::OnEvent);
    }
    void TearDown() override {
        // Takes back the same listener and method that SetUp registered, while m_Listener still
        // exists; the fixture's members are destroyed only after TearDown.
        QKNotification::RemoveNotification<RefreshListener>(Constant::Notification::EventId_Home, m_Listener, &RefreshListener::OnEvent);
    }
    void OpenForm() {
        m_World.Open(UIFormId::StatisticsForm);
        ASSERT_NE(Form(), nullptr);
    }
    void Press(const char* path) {
        engine::Transform* node = Form()->transform().Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->gameObject().GetComponent<engine::Button>()->Press();
    }
    engine::InputField* Input() const {
        return Form()->transform().Find("Contain/PlayerNode/PlayerName/InputField")->gameObject().GetComponent<engine::InputField>();
    }
    void CloseWithButton() {
        Press("Contain/Btn_Close");
        // The button's close is given 60 frames to finish before the form must be gone; the close
        // from outside, further down, is given 2.
        m_World.Frames(60);
        EXPECT_EQ(Form(), nullptr);
    }

    RefreshListener m_Listener;
    testing::FormTestWorld m_World{{}};
};

TEST_F(StatisticsFormTest, ShowsTheFiguresAndAGuardedExperienceBar) {
    GMUserData& data = PlayerService::Instance().userData;
    data.mBestScore = 1234;
    data.mBestSurvivalTime = 3725;
    // Level 0 together with some experience is the pair that would divide by zero, so the slider
    // must read 0 below.
    data.mPlayerLevel = 0;
    data.mExp = 3;
    OpenForm();
    const auto text = [this](const char* path) {
        return Form()->transform().Find(path)->gameObject().GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text("Contain/GameDataNode/BestScore/Text_Number"), "1234");
    EXPECT_EQ(text("Contain/GameDataNode/BestSurvivalTime/Text_Number"), "1h 2m 5s");
    EXPECT_EQ(text("Contain/PlayerNode/PlayerIcon/Image_LevelBg/Text_Level"), "0");
    const engine::Slider* slider =
        Form()->transform().Find("Contain/PlayerNode/ExpSlider")->gameObject().GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // logged messages.
    EXPECT_EQ(m_World.Log().Errors(), std::vector<std::string>{}) << "the template holds every node the profile looks up";
}

TEST_F(StatisticsFormTest, ClosingStoresWhatChangedAndAnnouncesEachChange) {
    PlayerService& players = PlayerService::Instance();
    players.userData.mName.clear();
    players.userData.mIconUrl = "CommonHome/ZJM_tb_touxiang";  // the default head: no roll gives it
    // A copy, because the record's own string changes when the second close stores the rolled
    // portrait.
    const std::string icon = players.userData.mIconUrl;

    // Neither changed, no name stored: the default name shown is not stored.
    OpenForm();
    EXPECT_EQ(Input()->Text(), players.GetName());
    CloseWithButton();
    EXPECT_EQ(m_Listener.count, 0);
    EXPECT_EQ(players.userData.mName, "");
    EXPECT_EQ(players.userData.mIconUrl, icon);

    // Three rolls store the last portrait once; the name typed is stored too.
    OpenForm();
    for (int i = 0; i < 3; ++i) Press("Contain/PlayerNode/PlayerIcon/Image_IconBg");
    // Read before closing, as the form that knows the rolled portrait is gone afterwards.
    const std::string rolled = Form()->ShownIcon();
    EXPECT_EQ(players.userData.mIconUrl, icon) << "nothing is stored before closing";
    Input()->SetText("Viper");
    CloseWithButton();
    // The roll is random, so only the prefix can be checked. The starting icon lies under another
    // folder, so a rolled portrait can't equal it and counts as a change.
    EXPECT_TRUE(rolled.starts_with("PlayerIcon/ui_Common_portrait_")) << rolled;
    EXPECT_EQ(players.userData.mIconUrl, rolled);
    EXPECT_EQ(m_Listener.count, 2) << "one notice for the portrait, one for the name";
    EXPECT_EQ(players.userData.mName, "Viper");

    // A name edit alone, closed from outside.
    m_Listener.count = 0;
    // The count is back at 0 here, since the two notices of the previous close would otherwise be
    // included in the check at the end.
    OpenForm();
    Input()->SetText("Cobra");
    // This close does not go through Btn_Close, so it shows that storing the name depends on the
    // form closing and not on that button.
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::StatisticsForm);
    m_World.Frames(2);
    EXPECT_EQ(players.userData.mName, "Cobra");
    EXPECT_EQ(m_Listener.count, 1);
}

}  // namespace
}  // namespace qk::main
