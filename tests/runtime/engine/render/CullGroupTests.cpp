// Cull groups through the render system: a group whose bounds no camera sees skips its members
// unread, bounds last one drawn frame (or are kept for the next), and a member outliving its group or
// leaving it is culled alone.
// And the draw list they are read from: its holes close only once there are many, keeping the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "RenderSceneSupport.h"
#include "runtime/engine/render/CullGroup.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/RenderSystem.h"

namespace engine::test {
namespace {

// The listed renderers among `ours`, in list order.
std::vector<const Renderer*> Listed(const std::vector<SpriteRenderer*>& ours) {
    std::vector<const Renderer*> listed;
    for (const Renderer* renderer : RenderWorld::Renderers())
        if (renderer && std::find(ours.begin(), ours.end(), renderer) != ours.end()) listed.push_back(renderer);
    return listed;
}

// Keeps the vertex colours of every draw, in the order drawn.
class ColourRecordingBackend : public NullRenderBackend {
public:
    using NullRenderBackend::NullRenderBackend;
    bool DrawGeometry(std::span<const Vertex> vertices, std::span<const RenderIndex> indices, TextureId texture,
                      BlendMode blend) override {
        for (const Vertex& vertex : vertices) colours.push_back(vertex.color);
        return NullRenderBackend::DrawGeometry(vertices, indices, texture, blend);
    }
    std::vector<Color32> colours;
};

class CullGroups : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        sprite = WholeTexture(backend.CreateTexture({4, 4}, white), {4, 4}, 4.0f);
        AddCamera({0, 0, -10}, 10.0f);  // sees x in [-20, 20], y in [-10, 10]
    }

    const RenderFrameStats& Frame() {
        backend.BeginFrame(Color::Black());
        loop.Step(kStep);
        backend.EndFrame();
        return system.LastFrame();
    }

    ColourRecordingBackend backend{{200, 100}};
    RenderSystem system{backend, &loop};
    Sprite sprite;
};

TEST_F(CullGroups, BoundsOutOfViewSkipMembersForOneFrame) {
    CullGroup group;
    SpriteRenderer& inView = AddRectangle(sprite, {0, 0, 0}, {2, 2}, Color::White());
    SpriteRenderer& outOfView = AddRectangle(sprite, {30, 0, 0}, {2, 2}, Color::White());
    AddRectangle(sprite, {5, 0, 0}, {2, 2}, Color::White());  // on its own
    inView.SetCullGroup(&group);
    outOfView.SetCullGroup(&group);

    group.SetBounds(Rect::MinMaxRect(40, 40, 50, 50));  // no camera sees it: its members are not read
    const RenderFrameStats& hidden = Frame();
    EXPECT_EQ(hidden.groupsCulled, 1);
    EXPECT_EQ(hidden.renderersGrouped, 2);
    EXPECT_EQ(hidden.renderersDrawn, 1);

    // The bounds were for that frame only: now each member is culled by its own bounds.
    const RenderFrameStats& expired = Frame();
    EXPECT_EQ(expired.groupsCulled, 0);
    EXPECT_EQ(expired.renderersDrawn, 2);
    EXPECT_EQ(expired.renderersCulled, 1);

    group.SetBounds(Rect::MinMaxRect(-1, -1, 31, 1));  // seen: the members go on one by one
    const RenderFrameStats& seen = Frame();
    EXPECT_EQ(seen.renderersGrouped, 0);
    EXPECT_EQ(seen.renderersDrawn, 2);
    EXPECT_EQ(seen.renderersCulled, 1);
}

TEST_F(CullGroups, InterleavedMembersTakeTheirOwnGroupsVerdict) {
    // Pooled members of several owners join the list in turn: each follows its own group.
    CullGroup hidden;
    CullGroup seen;
    for (int i = 0; i < 3; ++i) {
        AddRectangle(sprite, {0, 0, 0}, {2, 2}, Color::White()).SetCullGroup(&hidden);
        AddRectangle(sprite, {1, 0, 0}, {2, 2}, Color::White()).SetCullGroup(&seen);
    }
    hidden.SetBounds(Rect::MinMaxRect(40, 40, 50, 50));
    seen.SetBounds(Rect::MinMaxRect(-2, -2, 3, 2));
    const RenderFrameStats& frame = Frame();
    EXPECT_EQ(frame.groupsCulled, 1);
    EXPECT_EQ(frame.renderersGrouped, 3);
    EXPECT_EQ(frame.renderersDrawn, 3);
}

// Equal sort keys draw in list order, however the culled, the hidden and the holes fall among them
// (the cull and the build go through the list in chunks).
TEST_F(CullGroups, DrawnRenderersKeepTheListOrder) {
    CullGroup hidden;
    CullGroup seen;
    std::vector<int> expected;
    for (int i = 0; i < 300; ++i) {
        const bool outOfView = i % 3 == 0;
        const Color colour(static_cast<float>(i % 256) / 255.0f, static_cast<float>(i / 256) / 255.0f, 0.0f, 1.0f);
        SpriteRenderer& renderer = AddRectangle(sprite, {outOfView ? 30.0f : 0.0f, 0, 0}, {1, 1}, colour);
        if (i % 7 == 0) {
            renderer.SetEnabled(false);  // a hole
        } else if (i % 5 == 0) {
            renderer.SetCullGroup(&hidden);
        } else {
            if (i % 2 == 0) renderer.SetCullGroup(&seen);
            if (!outOfView) expected.push_back(i);
        }
    }
    hidden.SetBounds(Rect::MinMaxRect(40, 40, 50, 50));
    seen.SetBounds(Rect::MinMaxRect(-1, -1, 31, 1));
    backend.colours.clear();
    const RenderFrameStats& frame = Frame();
    EXPECT_EQ(frame.renderersDrawn, static_cast<int>(expected.size()));
    std::vector<int> drawn;
    for (const Color32 colour : backend.colours)  // each renderer's vertices share its colour
        if (const int index = colour.r + 256 * colour.g; drawn.empty() || drawn.back() != index) drawn.push_back(index);
    EXPECT_EQ(drawn, expected);
}

TEST_F(CullGroups, EncapsulateGrowsOnlyThisFramesBounds) {
    CullGroup group;
    AddRectangle(sprite, {0, 0, 0}, {2, 2}, Color::White()).SetCullGroup(&group);
    group.Encapsulate(Rect::MinMaxRect(40, 40, 50, 50));  // nothing set this frame: still unknown
    EXPECT_EQ(Frame().renderersDrawn, 1);
    group.SetBounds(Rect::MinMaxRect(40, 40, 50, 50));
    group.Encapsulate(Rect::MinMaxRect(-1, -1, 1, 1));
    EXPECT_EQ(Frame().renderersDrawn, 1) << "grown into the view";
}

TEST_F(CullGroups, KeptBoundsCarryOnlyFromTheFrameJustDrawn) {
    CullGroup group;
    AddRectangle(sprite, {0, 0, 0}, {2, 2}, Color::White()).SetCullGroup(&group);
    group.KeepBounds();  // never given bounds: nothing to keep
    EXPECT_EQ(Frame().renderersGrouped, 0);
    group.SetBounds(Rect::MinMaxRect(40, 40, 50, 50));
    EXPECT_EQ(Frame().renderersGrouped, 1);
    group.KeepBounds();
    EXPECT_EQ(Frame().renderersGrouped, 1) << "kept for the next frame";
    group.KeepBounds();
    EXPECT_EQ(Frame().renderersGrouped, 1) << "and again";
    EXPECT_EQ(Frame().renderersGrouped, 0) << "not kept: expired";
    group.KeepBounds();
    const RenderFrameStats& gap = Frame();
    EXPECT_EQ(gap.renderersGrouped, 0) << "a gap is not bridged";
    EXPECT_EQ(gap.renderersDrawn, 1);
}

TEST_F(CullGroups, MembersOutlivingOrLeavingTheirGroupAreCulledAlone) {
    auto group = std::make_unique<CullGroup>();
    SpriteRenderer& left = AddRectangle(sprite, {0, 0, 0}, {2, 2}, Color::White());
    SpriteRenderer& kept = AddRectangle(sprite, {1, 0, 0}, {2, 2}, Color::White());
    left.SetCullGroup(group.get());
    kept.SetCullGroup(group.get());
    left.SetCullGroup(nullptr);
    kept.SetEnabled(false);
    kept.SetEnabled(true);  // joins the draw list again with its group
    group->SetBounds(Rect::MinMaxRect(40, 40, 50, 50));
    const RenderFrameStats& one = Frame();
    EXPECT_EQ(one.renderersGrouped, 1);
    EXPECT_EQ(one.renderersDrawn, 1);

    const CullGroupId gone = group->Id();
    group.reset();
    CullGroup reused;  // takes the freed slot under a new generation
    EXPECT_NE(reused.Id(), gone);
    AddRectangle(sprite, {45, 45, 0}, {2, 2}, Color::White()).SetCullGroup(&reused);
    kept.SetEnabled(false);
    kept.SetEnabled(true);  // after the new group's member, whose verdict comes first
    reused.SetBounds(Rect::MinMaxRect(40, 40, 50, 50));
    const RenderFrameStats& two = Frame();
    EXPECT_EQ(two.renderersGrouped, 1);
    EXPECT_EQ(two.renderersDrawn, 2) << "the released group's member is not hidden with the slot's new group";
}

TEST_F(CullGroups, DrawListKeepsTheEnableOrderBeforeAndAfterItsHolesClose) {
    std::vector<SpriteRenderer*> all;
    for (int i = 0; i < 150; ++i) all.push_back(&AddRectangle(sprite, {0, 0, 0}, {1, 1}, Color::White()));
    EXPECT_EQ(Frame().renderersDrawn, 150);

    // A few leave: holes stay, nothing moves.
    std::vector<const Renderer*> expected;
    for (int i = 0; i < 150; ++i) {
        if (i % 30 == 0) all[i]->SetEnabled(false);
        else expected.push_back(all[i]);
    }
    EXPECT_EQ(Frame().renderersDrawn, 145);
    EXPECT_EQ(Listed(all), expected);

    // Many leave: the holes close on the next read.
    expected.clear();
    for (int i = 0; i < 150; ++i) {
        if (i % 30 != 0 && i % 2 == 0) all[i]->SetEnabled(false);
        if (i % 2 == 1 && i % 30 != 0) expected.push_back(all[i]);
    }
    EXPECT_EQ(Frame().renderersDrawn, static_cast<int>(expected.size()));
    EXPECT_EQ(Listed(all), expected);
    EXPECT_EQ(RenderWorld::Renderers().size(), expected.size()) << "compacted";

    // Places are right after the renumbering: one leaves, one comes back at the end.
    all[1]->SetEnabled(false);
    expected.erase(expected.begin());
    all[0]->SetEnabled(true);
    expected.push_back(all[0]);
    EXPECT_EQ(Frame().renderersDrawn, static_cast<int>(expected.size()));
    EXPECT_EQ(Listed(all), expected);
}

}  // namespace
}  // namespace engine::test
