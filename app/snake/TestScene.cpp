// The test scene: a checkered floor on the lowest layer, then shapes whose overlaps show the order.
// The view is 10 world units tall whatever the output size.
#include "app/snake/TestScene.h"

#include <cmath>

#include "runtime/engine/render/ProceduralImages.h"
#include "runtime/engine/time/Time.h"

namespace snake {
namespace {

using engine::Color;
using engine::QuadItem;
using engine::Vector2;

constexpr float ViewHeightUnits = 10.0f;
constexpr int FloorLayer = -1;
constexpr int ShapeLayer = 0;
constexpr int GlowLayer = 1;

engine::TextureId CreateTexture(engine::RenderBackend& backend, const engine::RgbaImage& image) {
    return backend.CreateTexture(image.size, image.pixels);
}

}  // namespace

TestScene::TestScene(engine::Engine& engine)
    : m_Engine(engine),
      m_Backend(engine.Renderer()),
      m_Circle(CreateTexture(m_Backend, engine::MakeCircleImage(128))),
      m_RoundedSquare(CreateTexture(m_Backend, engine::MakeRoundedSquareImage(128, 28))),
      m_Queue(256) {
    m_RenderToken = engine.Loop().Stage(engine::FrameStage::Render).Subscribe([this] { Frame(); });
}

TestScene::~TestScene() {
    m_Engine.Loop().Stage(engine::FrameStage::Render).Unsubscribe(m_RenderToken);
    m_Backend.DestroyTexture(m_Circle);
    m_Backend.DestroyTexture(m_RoundedSquare);
}

void TestScene::Frame() {
    m_Seconds += engine::Time::DeltaTime();
    engine::View2D view;
    view.outputSize = m_Engine.OutputSize();
    view.pixelsPerUnit = view.outputSize.height / ViewHeightUnits;
    m_Queue.SetView(view);
    // Submitted out of drawing order on purpose: the queue's sort decides what ends up on top.
    SubmitShapes();
    SubmitFloor();
    m_Queue.Flush(m_Backend);
}

void TestScene::SubmitFloor() {
    const engine::View2D& view = m_Queue.View();
    const int halfColumns = static_cast<int>(std::ceil(view.outputSize.width / view.pixelsPerUnit * 0.5f));
    const int halfRows = static_cast<int>(std::ceil(ViewHeightUnits * 0.5f));
    for (int y = -halfRows; y < halfRows; ++y) {
        for (int x = -halfColumns; x < halfColumns; ++x) {
            QuadItem tile;
            tile.position = {x + 0.5f, y + 0.5f};
            tile.tint = (x + y) % 2 == 0 ? Color{0.13f, 0.15f, 0.20f} : Color{0.16f, 0.18f, 0.24f};
            tile.sortingLayer = FloorLayer;
            m_Queue.Submit(tile);
        }
    }
}

void TestScene::SubmitShapes() {
    const float t = static_cast<float>(m_Seconds);

    // Same layer, rising order: each one covers the one before.
    QuadItem red;
    red.texture = m_RoundedSquare;
    red.position = {-3.0f, 0.5f};
    red.size = {3.0f, 3.0f};
    red.rotation = 30.0f * t;
    red.tint = {0.90f, 0.25f, 0.25f};
    red.sortingLayer = ShapeLayer;
    red.sortingOrder = 0;

    QuadItem green = red;
    green.texture = m_Circle;
    green.position = {-1.4f, -0.4f};
    green.size = {2.6f, 2.6f};
    green.rotation = 0.0f;
    green.tint = {0.30f, 0.85f, 0.40f};
    green.sortingOrder = 2;

    // Same layer and order as green but farther (larger z): drawn under it although submitted later.
    QuadItem blue = red;
    blue.position = {0.3f, 0.3f};
    blue.rotation = -45.0f * t;
    blue.tint = {0.25f, 0.45f, 0.95f};
    blue.sortingOrder = 2;
    blue.z = 1.0f;

    // Turns about its bottom-left corner and breathes in size.
    QuadItem purple = red;
    purple.position = {1.2f, -2.0f};
    purple.pivot = {0.0f, 0.0f};
    purple.size = {2.0f, 1.2f};
    purple.rotation = 60.0f * t;
    purple.scale = Vector2::One() * (1.0f + 0.2f * std::sin(2.0f * t));
    purple.tint = {0.70f, 0.35f, 0.90f};
    purple.sortingOrder = 1;

    // A higher layer beats any order in a lower one; additive, so it brightens what it covers.
    QuadItem glow;
    glow.texture = m_Circle;
    glow.position = {-1.0f + 2.5f * std::cos(0.8f * t), 0.2f + 1.5f * std::sin(0.8f * t)};
    glow.size = {1.8f, 1.8f};
    glow.tint = {0.95f, 0.55f, 0.15f, 0.6f};
    glow.sortingLayer = GlowLayer;
    glow.sortingOrder = -100;
    glow.blend = engine::BlendMode::Additive;

    m_Queue.Submit(glow);
    m_Queue.Submit(green);
    m_Queue.Submit(red);
    m_Queue.Submit(purple);
    m_Queue.Submit(blue);

    // A row of half-transparent circles in one batch, shrinking left to right.
    for (int i = 0; i < 6; ++i) {
        QuadItem dot;
        dot.texture = m_Circle;
        dot.position = {-4.0f + 1.4f * i, 3.6f};
        dot.size = Vector2::One() * (1.2f - 0.12f * i);
        dot.tint = {1.0f, 1.0f - 0.12f * i, 0.5f + 0.08f * i, 0.6f};
        dot.sortingLayer = ShapeLayer;
        m_Queue.Submit(dot);
    }
}

}  // namespace snake
