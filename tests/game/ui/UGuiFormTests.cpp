// The form bases in the game's UI component: the drawing order of a form and everything in it by group
// and stack depth, the open and close log lines, the mask fades, the localisation once per language and
// again after a switch, and the timed closes.
#include <gtest/gtest.h>

#include "framework/core/QKNotification.h"
#include "game/sdk/SDKManager.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/ui/UIGroup.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

using testing::FormFile;
using testing::FormTemplate;
using testing::FormTestWorld;

// Opens forms built from small test templates and reads back their drawing orders, log lines,
// mask, texts and whether they are still open. Templates supplies the files and the fixture's
// world serves them; forms are then opened, looked up and closed by id. A closed form goes back to
// a pool, and the tests go on using its pointer to see what it does while closed and when it opens
// again. Frames moves time on, 30 frames being half a second, and the time scale separates game
// time from real time.
constexpr const char* kKey = "9990001";

// Three forms of the group "First" (depth 2), one of "Top".
testing::AssetOverlay::Files Templates() {
    // The number is the form's own order offset: it returns as the last 5 in a depth such as
    // 20305.
    return {{FormFile("Home", "SettingForm"), FormTemplate(5)},
            {FormFile("Home", "StatisticsForm"), FormTemplate(5)},
            {FormFile("Home", "GameSelectForm"), FormTemplate(5)},
            {FormFile("Common", "MsgDialogForm"), FormTemplate(0)}};
}

// The drawing orders of the form, a canvas inside it and a sprite inside it. The defaulted
// comparison lets one check cover the three together.
struct Orders {
    int form, inner, sprite;
    bool operator==(const Orders&) const = default;
};

Orders OrdersOf(const UGuiForm& form) {
    const engine::Transform& root = form.transform();
    return {form.Depth(), root.Find("Inner")->gameObject().GetComponent<engine::Canvas>()->SortingOrder(),
            root.Find("Sprite")->gameObject().GetComponent<engine::SpriteRenderer>()->SortingOrder()};
}

std::string TitleOf(const UGuiForm& form) {
    return form.transform().Find("Panel/Title")->gameObject().GetComponent<engine::Text>()->GetText();
}

class UGuiFormTest : public ::testing::Test {
protected:
    // The test framework makes a new fixture for each test, so no test finds forms left by
    // another.
    FormTestWorld m_World{Templates()};
};

TEST_F(UGuiFormTest, DrawingOrderFollowsGroupAndStackDepth) {
    // The order of opening is the order in the stack: the last one opened lies on top.
    m_World.Open(UIFormId::SettingForm);
    m_World.Open(UIFormId::StatisticsForm);
    m_World.Open(UIFormId::GameSelectForm);
    const UGuiForm* bottom = m_World.Form(UIFormId::SettingForm);
    const UGuiForm* middle = m_World.Form(UIFormId::StatisticsForm);
    const UGuiForm* top = m_World.Form(UIFormId::GameSelectForm);
    ASSERT_TRUE(bottom && middle && top);
    EXPECT_EQ(top->GetUIGroup()->Name(), "First");
    // 20000 comes from the group of depth 2, 300 from the third place in the stack at 100 a place,
    // and 5 from the template. The inner canvas keeps its distance of 2 and the sprite its
    // distance of 5.
    EXPECT_EQ(OrdersOf(*top), (Orders{20305, 20307, 20310}));
    EXPECT_EQ(OrdersOf(*middle), (Orders{20205, 20207, 20210}));
    EXPECT_EQ(OrdersOf(*bottom), (Orders{20105, 20107, 20110}));

    UIExtension::CloseUIForm(m_World.UI(), UIFormId::StatisticsForm);
    // With the middle form gone the top one moves from third to second place, from 20305 to 20205,
    // and what is inside it moves along.
    EXPECT_EQ(OrdersOf(*top), (Orders{20205, 20207, 20210})) << "one step down in the group";
    m_World.Open(UIFormId::StatisticsForm);
    // Same instance, now in third place. Had the new orders been added to those of its last
    // opening, they would come out higher than this.
    EXPECT_EQ(OrdersOf(*middle), (Orders{20305, 20307, 20310})) << "a reopened instance starts from its offsets";
    EXPECT_TRUE(m_World.Log().Errors().empty());
}

TEST_F(UGuiFormTest, OpenAndCloseAreLoggedAndTheMaskFades) {
    m_World.Open(UIFormId::MsgDialogForm);
    UGuiForm* form = m_World.Form(UIFormId::MsgDialogForm);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(m_World.Log().Has(engine::LogType::Log, "form 137 MsgDialogForm opened"));
    // With game time stopped, only a fade on real time can reach an alpha of 0 in the frames
    // below.
    engine::Time::SetTimeScale(0.0f);
    m_World.Frames(40);  // the fade runs on real time
    EXPECT_EQ(form->BgMask()->GetColor().a, 0.0f);
    // True closes at once: the form is already gone in the checks below, with no frame run in
    // between.
    form->Close(true);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(m_World.Log().Has(engine::LogType::Log, "form 137 MsgDialogForm closed"));
    EXPECT_FALSE(UIExtension::HasUIForm(m_World.UI(), UIFormId::MsgDialogForm));

    form->Close(true);
    EXPECT_TRUE(m_World.Log().Has(engine::LogType::Warning, "it is not open")) << "a second close is a logged no-op";
    EXPECT_TRUE(m_World.Log().Errors().empty());
}

TEST_F(UGuiFormTest, TextsLocaliseOncePerLanguageAndFollowASwitch) {
    appfw::LocalizationComponent& localization = *GameEntryBase::Localization;
    // Added before the forms open, because they take their texts when they are initialised.
    localization.AddRawString(kKey, "first");
    m_World.Open(UIFormId::SettingForm);
    m_World.Open(UIFormId::StatisticsForm);
    UGuiForm& open = *m_World.Form(UIFormId::SettingForm);
    UGuiForm& closed = *m_World.Form(UIFormId::StatisticsForm);
    EXPECT_EQ(TitleOf(open), "first") << "inactive texts are localised at init";
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::StatisticsForm);

    // Reopening in the same language touches no text.
    closed.transform().Find("Panel/Title")->gameObject().GetComponent<engine::Text>()->SetText("untouched");
    // "untouched" is in no dictionary entry, so it survives only if opening leaves the text alone.
    m_World.Open(UIFormId::StatisticsForm);
    EXPECT_EQ(TitleOf(closed), "untouched");
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::StatisticsForm);

    localization.RemoveRawString(kKey);
    localization.AddRawString(kKey, "second");
    // Picks a language other than the current one, whichever that is. Without a real change a form
    // would take its texts as up to date and keep them.
    localization.SetLanguage(localization.GetLanguage() == appfw::Language::French ? appfw::Language::German
                                                                                     : appfw::Language::French);
    // The language was set directly on the localisation component here, so the test pushes the
    // notice itself; in the next test the switch through SDKManager needs no push.
    QKNotification::Push(nullptr, UGuiFormBase::NotificationId, "Language");
    m_World.Frames(1);
    EXPECT_EQ(TitleOf(open), "second") << "an open form follows the notice";
    EXPECT_EQ(TitleOf(closed), "untouched") << "a closed form hears nothing";
    m_World.Open(UIFormId::StatisticsForm);
    EXPECT_EQ(TitleOf(closed), "second") << "and catches up when it opens";
}

// The settings screen's switch: once the new dictionary has loaded, the localisation component names the
// new language and open forms re-localise; a pooled form does at its next open.
TEST_F(UGuiFormTest, ASwitchOfTheGamesLanguageReachesOpenAndPooledForms) {
    // These titles use a text id that the game's dictionaries hold, so the test sees real
    // translations. Their {0} and {1} stay unfilled, as the form has no values for them.
    FormTestWorld world({{FormFile("Home", "SettingForm"), FormTemplate(5, "1601")},
                         {FormFile("Home", "StatisticsForm"), FormTemplate(5, "1601")}});
    world.Open(UIFormId::SettingForm);
    world.Open(UIFormId::StatisticsForm);
    UIExtension::CloseUIForm(world.UI(), UIFormId::StatisticsForm);
    UGuiForm& open = *world.Form(UIFormId::SettingForm);
    EXPECT_EQ(TitleOf(open), "Watch a video to get {0} more {1}!");
    EXPECT_EQ(GameEntryBase::Localization->GetLanguage(), appfw::Language::English);

    SDKManager::Instance().SetLanguage(LanguageType::French);
    // The dictionary loads over several frames, so the world runs until the switch reports its
    // end; the two frames after it let the open form follow.
    world.World().RunUntil([] { return !SDKManager::Instance().IsSwitchingLanguage(); });
    world.Frames(2);
    EXPECT_EQ(GameEntryBase::Localization->GetLanguage(), appfw::Language::French);
    EXPECT_EQ(TitleOf(open), "Regarde une vidéo pour {0} {1} de plus !");
    world.Open(UIFormId::StatisticsForm);
    EXPECT_EQ(TitleOf(*world.Form(UIFormId::StatisticsForm)), "Regarde une vidéo pour {0} {1} de plus !");
}

TEST_F(UGuiFormTest, ListenerShortcutsNeedTheirChild) {
    m_World.Open(UIFormId::SettingForm);
    UGuiForm& form = *m_World.Form(UIFormId::SettingForm);
    // True asks for a button to be added where the child has none, but it cannot make up for a
    // missing child: the result is null and an error is logged.
    EXPECT_EQ(form.AddButtonListener("NoSuchChild", [] {}, true), nullptr);
    EXPECT_TRUE(m_World.Log().HasError({"AddButtonListener", "NoSuchChild"}));
    EXPECT_EQ(form.AddSliderListener("Panel", [](float) {}), nullptr) << "no slider and none to be added";
    EXPECT_TRUE(m_World.Log().HasError({"AddSliderListener", "Panel"}));
    int clicks = 0;
    engine::Button* added = form.AddButtonListener("Panel", [&clicks] { ++clicks; }, true);
    ASSERT_NE(added, nullptr);
    // A button added this way has no transition, so a press does not change how the panel looks.
    EXPECT_EQ(added->Transition(), engine::SelectableTransition::None);
    added->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UGuiFormTest, TimedClosesRunOnGameTime) {
    struct Case {
        const char* name;
        float wait;
        bool closedAfterHalfASecond;
        bool closedAfterTwoSeconds;
        bool actionRan;
    };
    // The checks come at 0.5 s and 2 s, on either side of the 1 s wait. A wait of 0 skips the
    // action altogether instead of running it at once.
    const Case cases[] = {
        {"a wait of 0 closes at once without the action", 0.0f, true, true, false},
        {"a wait of 1 s runs the action and closes then", 1.0f, false, true, true},
    };
    for (const Case& c : cases) {
        m_World.Open(UIFormId::SettingForm);
        UGuiForm& form = *m_World.Form(UIFormId::SettingForm);
        // The action holds a reference to this local, so it has to run or be dropped before the
        // round ends; in both cases the form has closed by then.
        bool ran = false;
        form.WaitClose(c.wait, [&ran] { ran = true; });
        m_World.Frames(30);
        EXPECT_EQ(!UIExtension::HasUIForm(m_World.UI(), UIFormId::SettingForm), c.closedAfterHalfASecond) << c.name;
        m_World.Frames(90);
        EXPECT_EQ(!UIExtension::HasUIForm(m_World.UI(), UIFormId::SettingForm), c.closedAfterTwoSeconds) << c.name;
        EXPECT_EQ(ran, c.actionRan) << c.name;
    }
    m_World.Open(UIFormId::SettingForm);
    UGuiForm& form = *m_World.Form(UIFormId::SettingForm);
    // False closes after a second instead of at once.
    form.Close(false);
    m_World.Frames(30);
    form.Close(false);  // restarts the second
    // 75 frames, 1.25 s, after the first call but only 0.75 s after the second: still open, so the
    // second call did restart the wait. The 30 frames further down bring it to 1.25 s.
    m_World.Frames(45);
    EXPECT_TRUE(UIExtension::HasUIForm(m_World.UI(), UIFormId::SettingForm));
    // The form already reports that it is leaving while it is still open and waiting to close.
    EXPECT_TRUE(form.IsLeave());
    m_World.Frames(30);
    EXPECT_FALSE(UIExtension::HasUIForm(m_World.UI(), UIFormId::SettingForm));
}

}  // namespace
}  // namespace qk::main
