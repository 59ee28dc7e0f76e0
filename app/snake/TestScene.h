// What the window shows until the game brings its own scene: rotating, tinted shapes drawn through
// the render queue, overlapping so the sorting rules (layer, then order, then z) can be seen.
#pragma once

#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/RenderQueue.h"

namespace snake {

class TestScene {
public:
    // Draws in the engine's render stage until destroyed; the scene's textures are destroyed with it.
    explicit TestScene(engine::Engine& engine);
    ~TestScene();
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

private:
    void Frame();

    void SubmitFloor();
    void SubmitShapes();

    engine::Engine& m_Engine;
    engine::RenderBackend& m_Backend;
    engine::SubscriptionToken m_RenderToken = 0;
    engine::TextureId m_Circle;
    engine::TextureId m_RoundedSquare;
    engine::RenderQueue m_Queue;
    double m_Seconds = 0.0;  // scene time: the sum of game-time deltas
};

}  // namespace snake
