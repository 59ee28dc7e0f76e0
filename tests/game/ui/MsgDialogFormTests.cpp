// The toast on its shipped template: the text widget's composition of a text id and an extra content
// (format, fallbacks, line breaks), its refresh on a language switch, and the countdown that closes it.
#include <gtest/gtest.h>

#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/menus/MsgDialogForm.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/UIManager.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Text.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

// Opens the toast in a test world, moves time on by counted frames and reads back what the text
// widget shows or whether the form is gone. Toast and Shown look the form up anew at each call, so
// a closed toast reads as null, and Shown needs an open one. Show closes a toast that is still
// open before it opens the next, which lets one test run a table of requests through a single
// world.
class MsgDialogFormTest : public ::testing::Test {
protected:
    MsgDialogForm* Toast() const { return dynamic_cast<MsgDialogForm*>(m_World.Form(UIFormId::MsgDialogForm)); }
    const engine::Text& Shown() const {
        return *Toast()->transform().Find("Image/MessageTxt")->gameObject().GetComponent<engine::Text>();
    }
    void Show(MsgDialogData data) {
        if (UIExtension::HasUIForm(m_World.UI(), UIFormId::MsgDialogForm))
            UIExtension::CloseUIForm(m_World.UI(), UIFormId::MsgDialogForm);
        m_World.Open(UIFormId::MsgDialogForm, std::move(data));
    }

    testing::FormTestWorld m_World{{}};
};

TEST_F(MsgDialogFormTest, ComposesTheTextOfAnIdWithItsExtraContent) {
    GameEntryBase::Localization->AddRawString("9990002", "first/s/second");
    // An entry that exists but is empty, unlike 9990004, which is never added: the two lead to
    // different fallback texts.
    GameEntryBase::Localization->AddRawString("9990003", "");
    struct Case {
        int id;
        const char* extra;
        const char* shown;
        const char* composed;
    };
    // Shown and composed differ only for "first/s/second": the widget keeps the /s marker in its
    // content and turns it into a line break on the way to the screen. Without an extra content
    // the {0} of 1217 stays as it is, and id 0 shows the extra content alone.
    const Case cases[] = {
        {1217, "5", "Play 5 battles to unlock", "Play 5 battles to unlock"},
        {1217, "", "Play {0} battles to unlock", "Play {0} battles to unlock"},
        {0, "12:30", "12:30", "12:30"},
        {9990002, "", "first\nsecond", "first/s/second"},
        {9990003, "", "<no key1:9990003>", "<no key1:9990003>"},
        {9990003, "literal", "literal", "literal"},
        {9990004, "", "<NoKey>9990004", "<NoKey>9990004"},
    };
    for (const Case& c : cases) {
        Show(MsgDialogData(c.id, c.extra, 0.0f));
        ASSERT_NE(Toast(), nullptr) << c.id;
        EXPECT_EQ(Shown().GetText(), c.shown) << c.id << " " << c.extra;
        const auto* widget = Toast()->transform().Find("Image/MessageTxt")->gameObject().GetComponent<LanguageChange>();
        EXPECT_EQ(widget->AllContent(), c.composed) << c.id;
    }
    m_World.Frames(120);
    EXPECT_NE(Toast(), nullptr) << "a time of 0 keeps the toast";
}

TEST_F(MsgDialogFormTest, FollowsALanguageSwitchWhileOpen) {
    GameEntryBase::Localization->AddRawString("9990002", "before {0}");
    Show(MsgDialogData(9990002, "x", 0.0f));
    // The text changes under the same key while the language stays the same, so only the notice
    // can bring the new text to the screen.
    GameEntryBase::Localization->RemoveRawString("9990002");
    GameEntryBase::Localization->AddRawString("9990002", "after {0}");
    QKNotification::Push(nullptr, Constant::Notification::EventId_Setting, Constant::Notification::RefreshLanguage);
    m_World.Frames(1);
    EXPECT_EQ(Shown().GetText(), "after x");
}

TEST_F(MsgDialogFormTest, ClosesAfterItsTimeOrAtOnceWithNothingToShow) {
    Show(MsgDialogData(1217, "5", 2.0f));
    // 30 frames are half a second, so 90 frames end at 1.5 s of the 2 s, and the 40 below pass the
    // limit.
    m_World.Frames(90);
    ASSERT_NE(Toast(), nullptr);
    EXPECT_TRUE(Toast()->CountingDown());
    m_World.Frames(40);
    EXPECT_EQ(Toast(), nullptr) << "closed after 2 s";

    Show(MsgDialogData(0, "", 2.0f));
    m_World.Frames(1);
    EXPECT_EQ(Toast(), nullptr) << "an empty request closes at once";
    EXPECT_TRUE(m_World.Log().Errors().empty());
}

TEST_F(MsgDialogFormTest, TheNewestTipReplacesTheShownOneAndCountsOnGameTime) {
    UIManager::ShowTip(MsgDialogData(0, "first", 2.0f));
    m_World.Settle();
    m_World.Frames(90);
    // The first tip is 1.5 s old here. A countdown carried over from it would end during the 60
    // frames below.
    UIManager::ShowTip(MsgDialogData(0, "second", 2.0f));
    m_World.Settle();
    ASSERT_NE(Toast(), nullptr);
    EXPECT_EQ(Shown().GetText(), "second");
    m_World.Frames(60);
    ASSERT_NE(Toast(), nullptr) << "the second tip counts from its own time";

    engine::Time::SetTimeScale(0.0f);
    // 180 frames are 3 s, more than the second tip has left, so it survives only if its countdown
    // stands still.
    m_World.Frames(180);
    EXPECT_NE(Toast(), nullptr) << "a paused game keeps the tip";
    engine::Time::SetTimeScale(1.0f);
    m_World.Frames(70);
    EXPECT_EQ(Toast(), nullptr);
}

}  // namespace
}  // namespace qk::main
