// The shipped templates of the HUD, its buff icon and the flying coin, each instantiated on its own:
// every part the code looks up is there with its component, and nothing is logged as an error. Then the
// pooled HUD over several openings: one warning pulse at a time, none left after closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle_ui/BuffIconItem.h"
#include "game/startup/GameEntry.h"
#include "game/ui/LanguageChange.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/tween/TweenManager.h"
#include "tests/game/battle_ui/HudTestWorld.h"

namespace qk::main {
namespace {

// Walks a table of child paths on an instantiated HUD template and asks each part, through Has,
// for the component its Kind stands for. Instantiate puts the object into the active scene of the
// fixture's world. The two template tests note the number of logged errors before they instantiate
// and compare it at the end, so errors logged while the world started do not count against a
// template. The pooled test goes through the world's Open instead and judges by the number of
// active tweens.
enum class Kind { Object, Text, Language, Slider, Image, Animator };

// One row of the table: path is relative to the HUD's root, because Find is called on the root's
// transform, and kind picks the check made in Has.
struct PartCase {
    const char* path;
    Kind kind;
};

// Object asks for nothing beyond the part's existence, which the caller has already proved with
// Find. Language needs LanguageChange and Text together, so a translated label that lost either
// one fails. The return after the switch is reached only by a value outside the enum.
bool Has(const engine::GameObject& object, Kind kind) {
    switch (kind) {
        case Kind::Object: return true;
        case Kind::Text: return object.GetComponent<engine::Text>() != nullptr;
        case Kind::Language: return object.GetComponent<LanguageChange>() && object.GetComponent<engine::Text>();
        case Kind::Slider: return object.GetComponent<engine::Slider>() != nullptr;
        case Kind::Image: return object.GetComponent<engine::Image>() != nullptr;
        case Kind::Animator: return object.GetComponent<engine::Animator>() != nullptr;
    }
    return false;
}

class BattleHudTemplateTest : public ::testing::Test {
protected:
    // The check on the loaded template is an EXPECT because gtest's ASSERT macros return without a
    // value and cannot stand in a method that returns a reference.
    engine::GameObject& Instantiate(const std::string& path) {
        const auto* loaded = engine::AssetSystem::Current()->LoadNow<engine::ObjectTemplate>(path);
        EXPECT_NE(loaded, nullptr) << path;
        return engine::InstantiateTemplate(*loaded, *GameEntry::Registry,
                                           m_World.Forms().World().Engine().Loop().ActiveScene());
    }

    // gtest builds a new fixture object for each test, so each test gets its own world.
    testing::HudTestWorld m_World;
};

TEST_F(BattleHudTemplateTest, TheHudTemplateHoldsEveryPartItLooksUp) {
    const int errors = static_cast<int>(m_World.Forms().Log().Errors().size());
    engine::GameObject& hud = Instantiate("Assets/GameMain/QKResources/UI/Battle/Prefabs/BattleForm.template");
    EXPECT_NE(hud.GetComponent<BattleForm>(), nullptr);
    const PartCase parts[] = {
        {"Contain", Kind::Image},
        {"Contain/BuffIcons", Kind::Object},
        {"Contain/TopTask", Kind::Object},
        {"Contain/TopTask/Text_TaskName", Kind::Language},
        {"Contain/TopTask/Text_Progress", Kind::Text},
        {"Contain/TopTask/Image_SliderBg", Kind::Slider},
        {"Contain/TopFinishTip", Kind::Object},
        {"Contain/TimeLimitUINode", Kind::Object},
        {"Contain/TimeLimitUINode/Image_TimesScoreIcon/Text_TimeLimitCountDown", Kind::Text},
        {"Contain/SurvivalUINode", Kind::Object},
        {"Contain/SurvivalUINode/BG_Alive/Text_AliveNum", Kind::Text},
        {"Contain/SurvivalUINode/BG_Time/Text_Time", Kind::Text},
        {"Contain/SurvivalUINode/BG_Time/ImageWarm", Kind::Object},
        {"Contain/SurvivalUINode/BG_Gold/Text_Gold", Kind::Text},
        {"Contain/SurvivalUINode/BG_Kill/Text_Kill", Kind::Text},
        {"Contain/TextTimeDown", Kind::Text},
        {"Contain/TeamUINode/Text_TeamCountDown", Kind::Text},
        {"Contain/TeamUINode_Activity/Text_TeamCountDown", Kind::Text},
        {"Contain/ActivityNode/Kill/Text", Kind::Text},
        {"Contain/ActivityNode/Duck/Text", Kind::Text},
        {"Contain/ActivityNode/Duck/Image", Kind::Object},
        {"Contain/BG_BottomHint", Kind::Animator},
        {"Contain/BG_BottomHint/Text_BottomHint", Kind::Language},
        {"Contain/BG_BottomHint/Image_Kill", Kind::Object},
        {"Contain/BG_BottomHint/Image_TopTen", Kind::Object},
        {"Contain/BG_BottomHint/Image_Coin", Kind::Object},
        {"Contain/AchievementNode", Kind::Object},
        {"Contain/AchievementNode/Text", Kind::Language},
    };
    for (const PartCase& part : parts) {
        const engine::Transform* found = hud.transform().Find(part.path);
        // A missing path ends the test here, since found is dereferenced on the next line. A wrong
        // component only records a failure and the walk goes on, so one run can report several.
        ASSERT_NE(found, nullptr) << part.path;
        EXPECT_TRUE(Has(found->gameObject(), part.kind)) << part.path;
    }
    const auto* animator = hud.transform().Find("Contain/BG_BottomHint")->gameObject().GetComponent<engine::Animator>();
    // An Animator can be present without a controller, which the Kind check would not notice.
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_NE(hud.transform().Find("Contain/TopTask/Image_SliderBg")->gameObject().GetComponent<engine::Slider>(), nullptr);
    EXPECT_EQ(static_cast<int>(m_World.Forms().Log().Errors().size()), errors) << "the template loads without errors";
}

TEST_F(BattleHudTemplateTest, TheIconAndTheFlyingCoinTemplatesHoldTheirParts) {
    const int errors = static_cast<int>(m_World.Forms().Log().Errors().size());
    engine::GameObject& icon = Instantiate("Assets/GameMain/QKResources/UI/Battle/Prefabs/BuffIconItem.template");
    const auto* item = icon.GetComponent<BuffIconItem>();
    ASSERT_NE(item, nullptr);
    // The next check reads the image's type through this reference, so an unset one has to end the
    // test first.
    ASSERT_NE(item->m_BuffIconBG.Get(), nullptr);
    EXPECT_EQ(item->m_BuffIconBG->GetType(), engine::Image::Type::Filled);
    EXPECT_NE(item->m_BuffIcon.Get(), nullptr);

    engine::GameObject& coin = Instantiate("Assets/GameMain/QKResources/Entity/Effect/FlyIcon.template");
    const engine::Transform* circle = coin.transform().Find("Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_NE(circle->gameObject().GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(coin.GetComponentInChildren<engine::ParticleEffect>(true), nullptr);
    EXPECT_EQ(static_cast<int>(m_World.Forms().Log().Errors().size()), errors);
}

TEST_F(BattleHudTemplateTest, ThePooledHudRunsOneWarningPulseAndNoneOnceClosed) {
    tween::TweenManager* tweens = tween::TweenManager::Current();
    ASSERT_NE(tweens, nullptr);
    // Tweens that already run before the first opening form the baseline, so the checks count only
    // what an opening adds.
    const int idle = tweens->ActiveCount();
    // Three rounds, so the HUD is also opened after earlier closings. A pulse that outlives a
    // closing gives idle + 1 where idle is expected, and one started on top of it gives idle + 2
    // where idle + 1 is expected.
    for (int opening = 0; opening < 3; ++opening) {
        ASSERT_NE(m_World.Open(GameMode::Survival), nullptr);
        EXPECT_EQ(tweens->ActiveCount(), idle + 1) << "opening " << opening;
        UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::BattleForm);
        // The closing gets one frame to take effect before the tweens are counted again.
        m_World.Frames(1);
        EXPECT_EQ(tweens->ActiveCount(), idle) << "opening " << opening;
    }
}

}  // namespace
}  // namespace qk::main
