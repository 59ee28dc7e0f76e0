// The renderers' draw list: renderers that leave leave holes that are closed only once there are many,
// and through both the list keeps the order renderers were enabled in and each member's place in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RenderSceneSupport.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/RenderSystem.h"
#include "runtime/engine/scene/Scene.h"

namespace engine::test {
namespace {

class DrawList : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        sprite = WholeTexture(backend.CreateTexture({4, 4}, white), {4, 4}, 4.0f);
        AddCamera({0, 0, -10}, 10.0f);
    }

    int Drawn() {
        backend.BeginFrame(Color::Black());
        loop.Step(kStep);
        backend.EndFrame();
        return system.LastFrame().renderersDrawn;
    }
    // The listed renderers among `ours`, in list order.
    static std::vector<const Renderer*> Listed(const std::vector<SpriteRenderer*>& ours) {
        std::vector<const Renderer*> listed;
        for (const Renderer* renderer : RenderWorld::Renderers())
            if (renderer && std::find(ours.begin(), ours.end(), renderer) != ours.end()) listed.push_back(renderer);
        return listed;
    }

    NullRenderBackend backend{{200, 100}};
    RenderSystem system{backend, &loop};
    Sprite sprite;
};

TEST_F(DrawList, LeavingKeepsTheEnableOrderBeforeAndAfterTheHolesClose) {
    std::vector<SpriteRenderer*> all;
    for (int i = 0; i < 150; ++i) all.push_back(&AddRectangle(sprite, {0, 0, 0}, {1, 1}, Color::White()));
    EXPECT_EQ(Drawn(), 150);

    // A few leave: holes stay, nothing moves.
    std::vector<const Renderer*> expected;
    for (int i = 0; i < 150; ++i) {
        if (i % 30 == 0) all[i]->SetEnabled(false);
        else expected.push_back(all[i]);
    }
    EXPECT_EQ(Drawn(), 145);
    EXPECT_EQ(Listed(all), expected);

    // Many leave: the holes close on the next read.
    expected.clear();
    for (int i = 0; i < 150; ++i) {
        if (i % 30 != 0 && i % 2 == 0) all[i]->SetEnabled(false);
        if (i % 2 == 1 && i % 30 != 0) expected.push_back(all[i]);
    }
    EXPECT_EQ(Drawn(), static_cast<int>(expected.size()));
    EXPECT_EQ(Listed(all), expected);
    EXPECT_EQ(RenderWorld::Renderers().size(), expected.size()) << "compacted";

    // Places are right after the renumbering: one leaves, one comes back at the end.
    all[1]->SetEnabled(false);
    expected.erase(expected.begin());
    all[0]->SetEnabled(true);
    expected.push_back(all[0]);
    EXPECT_EQ(Drawn(), static_cast<int>(expected.size()));
    EXPECT_EQ(Listed(all), expected);
}

}  // namespace
}  // namespace engine::test
