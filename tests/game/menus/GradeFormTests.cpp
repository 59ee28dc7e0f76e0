// The rating prompt on its shipped template: the first choice decides after a second, fewer than five
// stars turn the page, five ask for the review page, the third showing marks the prompt done, the close
// button waits out a pending choice, and the queue goes on when it closes.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/GradeForm.h"
#include "game/progression/PlayerService.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

// Drives the rating form from the outside: presses go to the button at a template path, and
// results are read from active nodes, player data, open forms and the log. Each test opens the
// form through the UIManager queue, presses a star and then runs frames, because a choice takes
// effect only after its wait. The world is a fixture member, so gtest builds a new one for each
// test, while openings within one test share the player data that counts the showings.
class GradeFormTest : public ::testing::Test {
protected:
    GradeForm* Open() {
        // The form loads over frames, so it is looked up only after settling. A form that did not
        // open gives null, which the tests assert on before they press anything.
        UIManager::TryAddFormId(UIFormId::GradeForm, {}, true);
        m_World.Settle();
        return dynamic_cast<GradeForm*>(m_World.Form(UIFormId::GradeForm));
    }
    bool Shown(const std::string& path) const {
        return m_World.Form(UIFormId::GradeForm)->transform().Find(path)->gameObject().ActiveSelf();
    }
    bool Lit(int star) const { return Shown("Contain/Node1/Stars/Star" + std::to_string(star) + "/Lit"); }
    void Press(const std::string& path) {
        m_World.Form(UIFormId::GradeForm)->transform().Find(path)->gameObject().GetComponent<engine::Button>()->Press();
    }
    void PressStar(int star) { Press("Contain/Node1/Stars/Star" + std::to_string(star)); }
    bool Has(UIFormId id) const { return UIExtension::HasUIForm(m_World.UI(), id); }
    // Adding 0.5 rounds to the nearest frame at 60 a second: 1.2 s runs 72 frames, 0.5 s runs 30.
    void Seconds(float seconds) { m_World.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    const GMUserData& Player() const { return PlayerService::Instance().userData; }

    testing::FormTestWorld m_World{{}};
};

TEST_F(GradeFormTest, TheFirstChoiceDecidesAndFewerThanFiveStarsTurnThePage) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
    EXPECT_EQ(Player().mGradeShowTime, 1);
    EXPECT_TRUE(Shown("Contain/Node1"));
    EXPECT_FALSE(Shown("Contain/Node2"));
    for (int star = 1; star <= 5; ++star) EXPECT_FALSE(Lit(star));

    // No frame runs between these presses, so star 5 and the close button both arrive while the
    // choice of 4 is pending; stars 1 to 4 must be lit and 5 dark.
    PressStar(4);
    PressStar(5);  // during the second: ignored
    Press("Contain/CloseButton");  // ignored too
    for (int star = 1; star <= 5; ++star) EXPECT_EQ(Lit(star), star <= 4) << star;
    Seconds(1.2f);
    EXPECT_TRUE(Has(UIFormId::GradeForm));
    EXPECT_FALSE(Shown("Contain/Node1"));
    EXPECT_TRUE(Shown("Contain/Node2"));
    EXPECT_FALSE(Player().mGradeFinish);
    EXPECT_FALSE(m_World.Log().Has(engine::LogType::Log, "review page"));

    // Queued while the rating form is still open, so finding it open at the end shows that the
    // close released the queue.
    UIManager::TryAddFormId(UIFormId::ChristmasRewardForm, {}, false);
    Press("Contain/CloseButton");
    Seconds(0.5f);
    m_World.Settle();
    EXPECT_FALSE(Has(UIFormId::GradeForm));
    EXPECT_TRUE(Has(UIFormId::ChristmasRewardForm)) << "the queue went on";
}

TEST_F(GradeFormTest, FiveStarsAskForTheReviewPageAndMarkThePromptDone) {
    ASSERT_NE(Open(), nullptr);
    PressStar(5);
    Seconds(1.2f);
    EXPECT_TRUE(m_World.Log().Has(engine::LogType::Log, "review page is asked for with 5 stars"));
    EXPECT_TRUE(Player().mGradeFinish);
    // Nothing presses the close button here: after five stars the form has to leave by itself.
    Seconds(0.5f);
    EXPECT_FALSE(Has(UIFormId::GradeForm));
}

TEST_F(GradeFormTest, TheThirdShowingMarksThePromptDoneWhateverIsChosen) {
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_NE(Open(), nullptr);
        EXPECT_TRUE(Shown("Contain/Node1")) << "every opening starts on page 1";
        EXPECT_FALSE(Lit(1));
        EXPECT_EQ(Player().mGradeShowTime, showing);
        // Read before a star is pressed, so on the third pass it is the showing, not the choice,
        // that has set the mark.
        EXPECT_EQ(Player().mGradeFinish, showing == 3);
        PressStar(1);
        Seconds(1.2f);
        Press("Contain/CloseButton");
        Seconds(0.5f);
        ASSERT_FALSE(Has(UIFormId::GradeForm));
    }
}

}  // namespace
}  // namespace qk::main
