// What the window shows until the game brings its own scene: rotating, tinted shapes drawn through
// the render queue, overlapping so the sorting rules (layer, then order, then z) can be seen.
#pragma once

#include "runtime/engine/platform/Application.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/RenderQueue.h"

namespace snake {

class TestScene {
public:
    // The backend must outlive the scene; the scene's textures are destroyed with it.
    explicit TestScene(engine::RenderBackend& backend);
    ~TestScene();
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    void Frame(const engine::FrameContext& frame);

private:
    void SubmitFloor();
    void SubmitShapes();

    engine::RenderBackend& m_Backend;
    engine::TextureId m_Circle;
    engine::TextureId m_RoundedSquare;
    engine::RenderQueue m_Queue;
    double m_Seconds = 0.0;  // scene time: the sum of frame deltas
};

}  // namespace snake
