// The tutorial over the real first start (a fresh profile runs the guided battle, whose HUD opens the
// form): the timeline of its five tips with taps ignored in each tip's first second, the flag saved on
// completion and the normal battle loaded after it, skipping in each state (once only), and closing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle_ui/GuideForm.h"
#include "game/battle_ui/LoadingForm.h"
#include "game/progression/PlayerService.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/battle_ui/HudTestWorld.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTolerance = 2.5f * kFrame;

// A fresh profile's first start run until its guided battle shows the tutorial.
class GuideWorld {
public:
    GuideWorld() {
        // Read ahead, so that no form of the battle waits on the asset worker while fixed-step frames, and
        // the battle's timeline, run on.
        for (const char* form : {"LoadingForm", "BattleForm", "JoystickForm", "GuideForm"})
            testing::HudTestWorld::Preload(std::string("Assets/GameMain/QKResources/UI/Battle/Prefabs/") + form + ".template");
        m_World.RunToMain();
        m_OpenToken = GameEntryBase::Event->Subscribe(
            appfw::OpenUIFormSuccessEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                if (dynamic_cast<const LoadingForm*>(static_cast<const appfw::OpenUIFormSuccessEventArgs&>(e).UIForm.Get()))
                    ++LoadingOpens;
            });
        m_World.RunUntil([] { return Guide() != nullptr; });
        EXPECT_NE(Guide(), nullptr) << "the guided battle's HUD opens the tutorial";
        LoadingOpens = 0;  // the guided battle's own loading screen
    }
    ~GuideWorld() {
        if (GameEntryBase::Event) GameEntryBase::Event->Unsubscribe(appfw::OpenUIFormSuccessEventArgs::EventId, m_OpenToken);
    }

    static GuideForm* Guide() { return dynamic_cast<GuideForm*>(UIExtension::GetUIForm(GameEntryBase::UI, UIFormId::GuideForm)); }
    static bool Shown(const std::string& path) {
        const engine::Transform* node = Guide()->transform().Find(path);
        return node && node->gameObject().ActiveInHierarchy();
    }
    static void Press(const std::string& path) {
        ASSERT_NE(Guide(), nullptr) << path;
        Guide()->transform().Find(path)->gameObject().GetComponent<engine::Button>()->Press();
    }
    void Seconds(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) m_World.RunUntil([] { return true; });
    }
    // Runs until the tip is on screen; the game time it took.
    float UntilTip(GuideType tip) {
        const float from = engine::Time::GetTime();
        m_World.RunUntil([tip] { return Guide() && Guide()->CurrentTip() == tip; });
        return engine::Time::GetTime() - from;
    }
    // Taps the mask every frame while the tip may not be closed yet, then once more when it may; the
    // game time from now until it might. The last tap lands: the continue hint goes with the tip.
    float TapWhenAllowed() {
        const float from = engine::Time::GetTime();
        m_World.RunUntil([] {
            if (!Guide() || Shown("Text_Tip")) return true;
            Press("Image_Mask");
            return false;
        });
        const float allowed = engine::Time::GetTime() - from;
        Press("Image_Mask");
        EXPECT_TRUE(!Guide() || !Shown("Text_Tip")) << "the tap landed";
        return allowed;
    }
    static bool SavedDone() {
        return GameEntryBase::Setting->GetString("UsetData").find("\"isNoviceGuide\":true") != std::string::npos;
    }

    void RunUntil(const std::function<bool()>& done) { m_World.RunUntil(done); }
    const test::LogRecorder& Log() const { return m_World.Log(); }

    int LoadingOpens = 0;

private:
    testing::StartupTestWorld m_World;
    appfw::EventToken m_OpenToken = 0;
};

TEST(GuideFormTest, TheTipsFollowTheirTimelineAndTheLastTapLoadsANormalBattle) {
    GuideWorld w;
    ASSERT_NE(GuideWorld::Guide(), nullptr);
    struct Step {
        GuideType tip;
        float waitBefore;  // play after the last tap (after opening, for Tip1)
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    const Step steps[] = {
        {GuideType::Tip1, 1.0f, {"TipNode/Tip1", "JoystickNode", "ButtonSkip"}, {"SpeedUpNode", "MiniMapForm"}},
        {GuideType::Tip2, 2.0f, {"TipNode/Tip2", "ButtonSkip"}, {"TipNode/Tip1", "JoystickNode"}},
        {GuideType::Tip3, 3.0f, {"TipNode/Tip3", "SpeedUpNode", "JoystickNode"}, {"MiniMapForm"}},
        {GuideType::Tip4, 5.0f, {"TipNode/Tip4", "MiniMapForm", "MiniMapForm/MiniMapSelect"}, {"SpeedUpNode"}},
        {GuideType::Tip5, 0.0f, {"TipNode/Tip5", "MiniMapForm"}, {"MiniMapForm/MiniMapSelect", "TipNode/Tip4"}},
    };
    EXPECT_FALSE(GuideWorld::Shown("ButtonSkip")) << "no skip before the first tip";
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.tip));
        EXPECT_NEAR(w.UntilTip(step.tip), step.waitBefore, kTolerance);
        w.Seconds(kFrame);
        EXPECT_FALSE(GameService::Instance().CanMove) << "a tip freezes the battle";
        for (const char* path : step.shown) EXPECT_TRUE(GuideWorld::Shown(path)) << path;
        for (const char* path : step.hidden) EXPECT_FALSE(GuideWorld::Shown(path)) << path;
        EXPECT_FALSE(GuideWorld::Shown("Text_Tip"));
        EXPECT_NEAR(w.TapWhenAllowed(), GuideForm::TipCloseDelaySeconds - kFrame, kTolerance) << "taps in the first second do nothing";
        if (step.tip == GuideType::Tip5) break;
        ASSERT_NE(GuideWorld::Guide(), nullptr);
        // Tip5 follows Tip4 at once; the others after a stretch of play.
        EXPECT_EQ(GameService::Instance().CanMove, step.tip != GuideType::Tip4) << "the battle runs between tips";
    }
    EXPECT_EQ(GuideWorld::Guide(), nullptr) << "the last tap closes the tutorial at once";
    EXPECT_TRUE(PlayerService::Instance().GetNoviceGuide());
    EXPECT_TRUE(GuideWorld::SavedDone());
    const int carried = FakeAIManager::Instance->PlayerScore;

    // The loading screen opened once and plays a normal battle: opponents, no tutorial again.
    w.RunUntil([] { return UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::LoadingForm); });
    EXPECT_EQ(w.LoadingOpens, 1);
    const auto* loading = dynamic_cast<LoadingForm*>(UIExtension::GetUIForm(GameEntryBase::UI, UIFormId::LoadingForm));
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(loading->Duration, LoadingForm::BattleDuration);
    w.RunUntil([] { return !UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::LoadingForm); });
    // The snakes are shown as their entities load, which a busy machine's asset worker may delay.
    w.RunUntil([] { return GameService::Instance().Player.Get() != nullptr; });
    w.Seconds(1.5f);
    EXPECT_EQ(GuideWorld::Guide(), nullptr) << "the tutorial does not open again";
    EXPECT_TRUE(GameService::Instance().CanMove);
    EXPECT_GT(FakeAIManager::Instance->FakeAIDataList().size(), 1u) << "the normal battle has opponents";
    const PlayerEntity* player = GameService::Instance().Player.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_GE(static_cast<int>(player->m_Score), carried) << "the snake starts with the tutorial's score";
    EXPECT_TRUE(w.Log().Errors().empty()) << w.Log().Errors().front();
}

// One early end of the tutorial: where it happens and how.
struct EndCase {
    const char* name;
    int tapsBefore;           // tips tapped away first
    float playAfterTap;       // then seconds of free play, or (0 or less)
    float afterShownSeconds;  // seconds after the next tip shows
    bool byButton;            // the skip button, else FinishGuide
};

TEST(GuideFormTest, EndingEarlyInEachStateStoresTheTutorialAndLoadsOneBattle) {
    const EndCase cases[] = {
        {"Tip1 in its first second", 0, 0.0f, 0.5f, true},
        {"Tip1 closable", 0, 0.0f, 1.5f, true},
        {"free play after Tip2", 2, 1.0f, 0.0f, true},
        {"Tip5 closable", 4, 0.0f, 1.5f, true},
        {"FinishGuide during Tip3", 2, -1.0f, 0.2f, false},
    };
    const GuideType tips[] = {GuideType::Tip1, GuideType::Tip2, GuideType::Tip3, GuideType::Tip4, GuideType::Tip5};
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        GuideWorld w;
        ASSERT_NE(GuideWorld::Guide(), nullptr);
        for (int i = 0; i < c.tapsBefore; ++i) {
            w.UntilTip(tips[i]);
            w.TapWhenAllowed();
        }
        if (c.playAfterTap > 0.0f) {
            w.Seconds(c.playAfterTap);
        } else {
            w.UntilTip(tips[c.tapsBefore]);
            w.Seconds(c.afterShownSeconds);
        }
        ASSERT_NE(GuideWorld::Guide(), nullptr);
        ASSERT_TRUE(GuideWorld::Shown("ButtonSkip"));
        // Twice in one frame: the second does nothing.
        for (int i = 0; i < 2; ++i) {
            if (!GuideWorld::Guide()) break;
            if (c.byButton) {
                GuideWorld::Press("ButtonSkip");
            } else {
                GuideWorld::Guide()->FinishGuide();
            }
        }
        EXPECT_FALSE(GameService::Instance().CanMove);
        EXPECT_TRUE(PlayerService::Instance().GetNoviceGuide());
        EXPECT_TRUE(GuideWorld::SavedDone());
        w.RunUntil([] { return !GuideWorld::Guide() && UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::LoadingForm); });
        w.Seconds(0.2f);
        EXPECT_EQ(w.LoadingOpens, 1) << "one next battle";
        EXPECT_EQ(GuideWorld::Guide(), nullptr);
        EXPECT_TRUE(w.Log().Errors().empty()) << w.Log().Errors().front();
    }
}

TEST(GuideFormTest, ClosingItStoresTheTutorialAndStopsItsTimeline) {
    GuideWorld w;
    ASSERT_NE(GuideWorld::Guide(), nullptr);
    w.UntilTip(GuideType::Tip1);
    w.TapWhenAllowed();
    EXPECT_FALSE(PlayerService::Instance().GetNoviceGuide());
    UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::GuideForm);
    EXPECT_TRUE(PlayerService::Instance().GetNoviceGuide());
    EXPECT_TRUE(GuideWorld::SavedDone());
    w.Seconds(4.0f);
    EXPECT_EQ(GuideWorld::Guide(), nullptr);
    EXPECT_TRUE(GameService::Instance().CanMove) << "no tip froze the battle after the close";
    EXPECT_EQ(w.LoadingOpens, 0);
}

}  // namespace
}  // namespace qk::main
