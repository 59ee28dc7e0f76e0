// Real pixels of a card view drawn by the offscreen software renderer: the top card in front at full
// strength, its neighbours fainter and smaller with their distance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ui/QKCardView.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/render/SdlRenderBackend.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/UISystem.h"

namespace qk {
namespace {

TEST(QKCardViewPixels, NeighboursDrawFainterAndSmallerThanTheTopCard) {
    engine::Time::SetFixedStep(1.0f / 60.0f);
    engine::FrameLoop loop;
    engine::Screen screen{400, 200};
    std::unique_ptr<engine::SdlRenderBackend> backend = engine::SdlRenderBackend::CreateOffscreen({400, 200});
    ASSERT_TRUE(backend);
    engine::UISystem ui{loop, *backend, screen};
    engine::Scene& scene = loop.ActiveScene();

    engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& card = scene.CreateGameObject("Card", &canvas.transform());
    card.AddComponent<engine::RectTransform>().SetSizeDelta({60, 100});
    card.AddComponent<engine::Image>().SetColor(engine::Color::White());
    card.SetActive(false);
    engine::GameObject& area = scene.CreateGameObject("Cards", &canvas.transform());
    area.AddComponent<engine::RectTransform>().SetSizeDelta({400, 200});
    QKCardView& view = area.AddComponent<QKCardView>();
    view.cardTemplate = card;
    view.m_IsScale = true;
    view.m_ReduceScale = 0.25f;
    view.offset = {50, 0};
    for (int i = 0; i < 5; ++i) view.Spawn(std::to_string(i + 1));
    view.SetCurrent(2.0f);
    view.Refresh(false, true);

    backend->BeginFrame(engine::Color::Black());
    loop.Step(1.0f / 60.0f);
    engine::RgbaImage pixels;
    ASSERT_TRUE(backend->ReadPixels(pixels));
    // Screen x: the top card at 200 (60 wide), neighbours at 150 and 250 (45 wide), the outer cards at
    // 100 and 300 (30 wide).
    EXPECT_EQ(pixels.PixelAt(200, 100).r, 255) << "the top card";
    EXPECT_NEAR(pixels.PixelAt(150, 100).r, 178, 2) << "a neighbour at 0.7";
    EXPECT_NEAR(pixels.PixelAt(300, 100).r, 128, 2) << "an outer card at 0.5";
    EXPECT_EQ(pixels.PixelAt(200, 148).r, 255) << "the top card is 100 high";
    EXPECT_EQ(pixels.PixelAt(150, 140).r, 0) << "a neighbour at three quarters is 75 high";
    EXPECT_EQ(pixels.PixelAt(171, 100).r, 255) << "the top card is drawn over its neighbours";
}

}  // namespace
}  // namespace qk
