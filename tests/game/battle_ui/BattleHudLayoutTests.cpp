// The battle HUD's layout against what opens over it, on the shipped templates in a 16:9 screen: the
// challenge pop-up covers none of the HUD's strips, tips and mode panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "game/battle_ui/BattleForm.h"
#include "runtime/engine/math/Rect.h"
#include "runtime/engine/ui/RectTransform.h"
#include "tests/game/battle_ui/HudTestWorld.h"

namespace qk::main {
namespace {

// The screen rectangle of a part at its given scale about its centre (a tip that pops in grows first).
engine::Rect ScreenRect(const engine::Transform& part, engine::Vector2 scale = {1.0f, 1.0f}) {
    const auto* rect = part.gameObject().GetComponent<engine::RectTransform>();
    EXPECT_NE(rect, nullptr) << part.gameObject().Name();
    if (!rect) return {};
    std::array<engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    const float left = std::min(corners[0].x, corners[2].x);
    const float right = std::max(corners[0].x, corners[2].x);
    const float bottom = std::min(corners[0].y, corners[2].y);
    const float top = std::max(corners[0].y, corners[2].y);
    const engine::Vector2 size{(right - left) * scale.x, (top - bottom) * scale.y};
    const engine::Vector2 centre{(left + right) * 0.5f, (bottom + top) * 0.5f};
    return {centre - size * 0.5f, size};
}

TEST(BattleHudLayout, TheChallengePopUpCoversNoPartOfTheHud) {
    testing::HudTestWorld world;
    testing::HudTestWorld::PastTutorial();
    ASSERT_NE(world.Open(GameMode::Survival), nullptr);
    ASSERT_TRUE(world.Forms().Open(UIFormId::ChallengePopupForm).has_value());
    world.Frames(2);
    const UGuiForm* popup = world.Forms().Form(UIFormId::ChallengePopupForm);
    ASSERT_NE(popup, nullptr);
    const engine::Transform* panel = popup->transform().Find("Bg");
    ASSERT_NE(panel, nullptr);
    const engine::Rect covered = ScreenRect(*panel);

    struct Part {
        const char* path;
        engine::Vector2 scale;  // the largest it shows at
    };
    const Part parts[] = {{"TopTask", {1, 1}},          {"TopFinishTip", {1, 1}},
                          {"AchievementNode", {1.4f, 1.2f}}, {"BG_BottomHint", {1, 1}},
                          {"SurvivalUINode/BG_Alive", {1, 1}}, {"SurvivalUINode/BG_Time", {1, 1}},
                          {"SurvivalUINode/BG_Gold", {1, 1}},  {"SurvivalUINode/BG_Kill", {1, 1}},
                          {"TimeLimitUINode", {1, 1}},    {"TeamUINode", {1, 1}}};
    for (const Part& part : parts) {
        const engine::Rect shown = ScreenRect(world.Part(part.path).transform(), part.scale);
        EXPECT_FALSE(covered.Overlaps(shown)) << part.path;
    }
}

}  // namespace
}  // namespace qk::main
