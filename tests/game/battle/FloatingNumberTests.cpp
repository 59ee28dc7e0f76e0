// Floating score numbers under a stand-in HUD on a canvas scaled by 2: the number starts at the screen
// point of the world point in the canvas's own units, drawn under the HUD's own parts, grows while it
// flies its radius in 1 s, then hides; without the HUD open the player's score gains show none.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/AssetUtility.h"
#include "game/battle/EffectService.h"
#include "game/battle/NumberEntiy.h"
#include "game/battle/PlayerEntity.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/UISystem.h"
#include "tests/game/battle/DeathTestWorld.h"

namespace qk::main::testing {
namespace {

// Checks a score number's place, starting scale and flight by calling the effect service directly,
// then checks that a player's gain by itself spawns none. The fixture builds a canvas with a
// stretched child in place of the HUD and sets the global camera, which must be there before a
// world point is projected. Number() finds the result through the entity service by asset name,
// and null from it means that nothing is shown.
constexpr float CanvasScale = 2.0f;

class FloatingNumber : public DeathWorld {
protected:
    void SetUp() override {
        DeathWorld::SetUp();
        engine::Scene& scene = m_Loop.ActiveScene();
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>().SetScaleFactor(CanvasScale);
        engine::GameObject& hud = scene.CreateGameObject("Hud", &canvas.transform());
        m_Hud = &hud.AddComponent<engine::RectTransform>();
        m_Hud->SetAnchors(engine::Vector2::Zero(), engine::Vector2::One());
        m_Hud->SetSizeDelta(engine::Vector2::Zero());
        // Gives the HUD a child of its own, because in an empty parent the number would have
        // sibling index 0 wherever it was inserted.
        scene.CreateGameObject("BottomHint", &hud.transform()).AddComponent<engine::RectTransform>();
        Frames(1);
        if (engine::GameObject* camera = scene.FindWithTag("MainCamera"))
            GameEntryBase::MainCamera = camera->GetComponent<engine::Camera>();
        ASSERT_TRUE(GameEntryBase::MainCamera.IsValid());
    }
    NumberEntiy* Number() const {
        const auto shown = m_Entities.GetEntities(AssetUtility::GetEntityAsset("Effect/ScoreNumber", false));
        return shown.empty() ? nullptr : dynamic_cast<NumberEntiy*>(shown.front());
    }

    // Declared before m_UI, whose initializer uses it, since members are built in declaration
    // order.
    engine::Screen m_Screen{1280, 720};
    engine::UISystem m_UI{m_Loop, m_Renderer, m_Screen};
    engine::RectTransform* m_Hud = nullptr;
};

TEST_F(FloatingNumber, StartsAtTheScreenPointInCanvasUnitsAndFliesItsRadius) {
    const engine::Vector3 world(100.0f, 50.0f, 0.0f);
    const engine::Vector3 screen = GameEntryBase::MainCamera->WorldToScreenPoint(world);
    const engine::Vector2 expected((screen.x - 640.0f) / CanvasScale, (screen.y - 360.0f) / CanvasScale);
    // At the centre the offset is 0 and dividing by the scale changes nothing, so a missing
    // conversion would go unnoticed.
    ASSERT_GT(expected.x, 1.0f) << "a point off the screen centre";

    struct Case {
        float times;
        float radius;
    };
    // The radius is not simply proportional: times 2.222 gives 200 * 2.222 = 444.44, but times
    // 0.556 still expects 200, not 111.
    for (const Case c : {Case{54.0f / 54.0f / 1.8f, 200.0f}, Case{216.0f / 54.0f / 1.8f, 444.44f}}) {
        EffectService::Instance().ShowNum(m_Hud->transform(), "+12", world, c.times);
        NumberEntiy* number = Number();
        ASSERT_NE(number, nullptr);
        auto* rect = number->GetComponent<engine::RectTransform>();
        EXPECT_EQ(number->transform().Parent(), &m_Hud->transform());
        EXPECT_EQ(number->transform().GetSiblingIndex(), 0) << "drawn over the HUD's own parts, the bottom hint among them";
        EXPECT_EQ(number->m_ScoreHintText->GetText(), "+12");
        EXPECT_NEAR(rect->AnchoredPosition().x, expected.x, 0.01f);
        EXPECT_NEAR(rect->AnchoredPosition().y, expected.y, 0.01f);
        EXPECT_FLOAT_EQ(number->transform().LocalScale().x, 0.0f);

        // Stops one step before the end, while the number still exists; the 5% tolerance (10 units
        // for radius 200) covers the distance left to fly.
        RunSeconds(1.0f - kStep);
        const engine::Vector2 flown = rect->AnchoredPosition() - expected;
        EXPECT_NEAR(std::hypot(flown.x, flown.y), c.radius, c.radius * 0.05f);
        Frames(3);
        EXPECT_EQ(Number(), nullptr) << "hidden at the flight's end";
    }
}

TEST_F(FloatingNumber, ScoreGainsShowNoneWhileTheHudIsClosed) {
    PlayerEntity* snake = ShowSnake<PlayerEntity>(0, 1);
    ASSERT_NE(snake, nullptr);
    snake->AddScore(30.0f, true);
    Frames(1);
    EXPECT_EQ(Number(), nullptr);
    // Proves the gain did arrive, so the missing number is not due to a score that was never
    // added.
    EXPECT_FLOAT_EQ(snake->m_Score, 30.0f);
}

}  // namespace
}  // namespace qk::main::testing
