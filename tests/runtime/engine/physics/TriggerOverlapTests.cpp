// Which pairs of circles and boxes overlap once placed by position, rotation and lossy scale.
// Touching outlines count as overlapping. Each case runs through the world's grid and its large-shape path.
#include <gtest/gtest.h>

#include "runtime/engine/physics/PhysicsWorld2D.h"
#include "tests/runtime/engine/physics/TriggerTestSupport.h"

namespace engine {
namespace {

using testing::BoxAt;
using testing::CircleAt;

// Takes the definition by value and replaces only its scale, so the position, rotation and outline
// the case gave it stay.
TriggerShapeDef Scaled(TriggerShapeDef def, Vector2 scale) {
    def.Pose.Scale = scale;
    return def;
}

// Builds a circle whose centre lies off its transform's position. With offset (1, 0), 90 degrees
// and scale (2, 2), the offset grows to (2, 0) and turns to (0, 2), and radius 0.5 becomes 1, so
// the circle reaches up to y = 3.
TriggerShapeDef OffsetCircle(Vector2 position, float radius, Vector2 offset, float rotationDegrees,
                             Vector2 scale) {
    TriggerShapeDef def = CircleAt(position, radius);
    def.Outline.Offset = offset;
    // Replaces the whole pose CircleAt made, so the position has to be passed again here.
    def.Pose = TriggerPose::FromDegrees(position, rotationDegrees, scale);
    return def;
}

// One pair and whether it must overlap; the answer has to hold whichever of the two is created
// first.
struct OverlapCase {
    const char* name;
    TriggerShapeDef a;
    TriggerShapeDef b;
    bool overlaps;
};

// Most cases come in pairs just either side of the limit. The corner (1, 1) lies about 0.707 from
// (1.5, 1.5), so radius 0.75 reaches it and 0.7 does not. The two boxes turned by 45 degrees are
// about 2.26 apart along their own axis, more than their half widths 1 + 1, though their upright
// bounds overlap.
const OverlapCase Cases[] = {
    {"circles touching", CircleAt({0, 0}, 1), CircleAt({2, 0}, 1), true},
    {"circles just apart", CircleAt({0, 0}, 1), CircleAt({2.01f, 0}, 1), false},
    {"circle radius scales by the larger axis", Scaled(CircleAt({0, 0}, 0.5f), {1, 3}),
     CircleAt({2, 0}, 0.5f), true},
    {"negative scale mirrors but does not shrink", Scaled(CircleAt({0, 0}, 0.5f), {-3, 1}),
     CircleAt({2, 0}, 0.5f), true},
    {"offset scaled and turned with the transform", OffsetCircle({0, 0}, 0.5f, {1, 0}, 90, {2, 2}),
     CircleAt({0, 3.4f}, 0.5f), true},
    {"offset not left unturned", OffsetCircle({0, 0}, 0.5f, {1, 0}, 90, {2, 2}), CircleAt({2, 0}, 0.5f),
     false},
    {"circle touching a box side", BoxAt({0, 0}, {2, 2}), CircleAt({2, 0}, 1), true},
    {"circle short of a box side", BoxAt({0, 0}, {2, 2}), CircleAt({2, 0}, 0.99f), false},
    {"circle reaching a box corner", BoxAt({0, 0}, {2, 2}), CircleAt({1.5f, 1.5f}, 0.75f), true},
    {"circle in the corner's bounding box only", BoxAt({0, 0}, {2, 2}), CircleAt({1.5f, 1.5f}, 0.7f), false},
    {"turned box's corner reaching a circle", BoxAt({0, 0}, {2, 2}, 45), CircleAt({1.85f, 0}, 0.5f), true},
    {"turned box's bounding box only", BoxAt({0, 0}, {2, 2}, 45), CircleAt({2.0f, 0}, 0.5f), false},
    {"boxes sharing an edge", BoxAt({0, 0}, {2, 2}), BoxAt({2, 0}, {2, 2}), true},
    {"boxes just apart", BoxAt({0, 0}, {2, 2}), BoxAt({2.01f, 0}, {2, 2}), false},
    {"turned box's corner into a box", BoxAt({0, 0}, {2, 2}), BoxAt({2.3f, 0}, {2, 2}, 45), true},
    {"turned box's corner short of a box", BoxAt({0, 0}, {2, 2}), BoxAt({2.5f, 0}, {2, 2}, 45), false},
    {"turned boxes apart along their own axis", BoxAt({0, 0}, {2, 2}, 45), BoxAt({1.6f, 1.6f}, {2, 2}, 45),
     false},
    {"box scaled per axis", Scaled(BoxAt({0, 0}, {1, 1}), {4, 1}), CircleAt({2.5f, 0}, 0.5f), true},
    {"box scaled per axis, thin side", Scaled(BoxAt({0, 0}, {1, 1}), {4, 1}), CircleAt({0, 1.01f}, 0.5f),
     false},
    {"point circle inside a box", BoxAt({0, 0}, {2, 2}), CircleAt({0.5f, -0.5f}, 0), true},
};

// The parameter is the cell size given to each world.
class TriggerOverlap : public ::testing::TestWithParam<float> {};

TEST_P(TriggerOverlap, PairsOverlapAsPlaced) {
    for (const OverlapCase& c : Cases) {
        for (const bool swapped : {false, true}) {
            // A fresh world for each order holds just these two shapes, so the overlap count can
            // only be 0 or 1.
            PhysicsWorld2D world;
            world.SetCellSize(GetParam());
            world.CreateShape(swapped ? c.b : c.a);
            world.CreateShape(swapped ? c.a : c.b);
            world.Step();
            // A failed expectation does not end the loop, so one run names every failing case and
            // order.
            EXPECT_EQ(world.OverlapCount(), c.overlaps ? 1u : 0u) << c.name << (swapped ? " (swapped)" : "");
        }
    }
}

// 0: cells sized from the shapes; 0.05: shapes far wider than a cell take the large-shape path.
INSTANTIATE_TEST_SUITE_P(CellSizes, TriggerOverlap, ::testing::Values(0.0f, 0.05f));

}  // namespace
}  // namespace engine
