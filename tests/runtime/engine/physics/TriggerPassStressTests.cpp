// A seeded crowd of circles and boxes (a few of them map-sized) moving, switching and being replaced
// for many steps, a third of them lying still long enough to rest before they move again and the
// layer matrix changing meanwhile: the world's events and queries must match an all-pairs reference
// exactly, order included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "runtime/engine/physics/PhysicsWorld2D.h"
#include "runtime/engine/physics/TriggerGeometry.h"
#include "tests/runtime/engine/physics/TriggerTestSupport.h"

namespace engine {
namespace {

using testing::SeenEvent;
using Pair = std::pair<std::uint64_t, std::uint64_t>;  // user ids, which follow creation order here

WorldShape Placed(const TriggerShapeDef& def) {
    WorldShape shape;
    PlaceShape(def.Outline, def.Pose, shape);
    return shape;
}

class Crowd {
public:
    // `even`: unit circles alone, so that no larger shape widens the searches for the rest.
    explicit Crowd(float cellSize, bool even = false) : m_Even(even) {
        m_World.SetCellSize(cellSize);
        m_World.LayerCollision().IgnoreLayerCollision(1, 1);
        m_World.LayerCollision().IgnoreLayerCollision(2, 3);
        for (int i = 0; i < 300; ++i) {
            Add();
        }
    }

    // Moves, resizes, switches, destroys and creates shapes at random, then steps.
    void Change() {
        ++m_Changes;
        // A third lie still until step 45 (resting from step 30), then move now and then; between
        // steps 30 and 45 nothing is destroyed, and the layer matrix changes under the resting ones.
        if (m_Changes == 40) {
            m_World.LayerCollision().IgnoreLayerCollision(0, 2);
        }
        for (auto& [user, shape] : m_Shapes) {
            if (user % 3 == 0 && (m_Changes < 45 || m_Changes % 3 != 0)) {
                continue;
            }
            const float roll = Uniform(0, 1);
            if (roll < 0.5f) {
                shape.def.Pose = RandomPose(shape.large);
                m_World.SetPose(shape.id, shape.def.Pose);
            } else if (roll < 0.55f) {
                shape.def.Outline = RandomOutline(shape.large);
                m_World.SetOutline(shape.id, shape.def.Outline);
            } else if (roll < 0.6f) {
                shape.def.Enabled = !shape.def.Enabled;
                m_World.SetEnabled(shape.id, shape.def.Enabled);
            } else if (roll < 0.62f) {
                shape.def.Layer = int(Uniform(0, 4));
                m_World.SetLayer(shape.id, shape.def.Layer);
            }
        }
        const bool replacing = m_Changes < 30 ? m_Changes % 3 == 0 : m_Changes >= 45 && m_Changes % 5 == 0;
        for (int i = 0; i < 6 && replacing; ++i) {
            auto victim = m_Shapes.begin();
            std::advance(victim, int(Uniform(0, float(m_Shapes.size()))) % int(m_Shapes.size()));
            m_World.DestroyShape(victim->second.id);
            m_Shapes.erase(victim);
            Add();
        }
    }

    // Every shape glides a little, by its whole pose or its position alone, so that the set stays and
    // the grid may keep its filing; at every tenth glide a few leap across the crowd.
    void Glide() {
        const bool leaps = ++m_Glides % 10 == 0;
        for (auto& [user, shape] : m_Shapes) {
            Vector2& at = shape.def.Pose.Position;
            at = leaps && user % 50 == 0 ? Vector2{Uniform(0, 60), Uniform(0, 60)}
                                         : at + Vector2{Uniform(-0.3f, 0.3f), Uniform(-0.3f, 0.3f)};
            if (user % 2 == 0) {
                m_World.SetPosition(shape.id, at);
            } else {
                m_World.SetPose(shape.id, shape.def.Pose);
            }
        }
    }

    PhysicsWorld2D& World() { return m_World; }

    std::set<Pair> ReferenceOverlaps() const {
        std::set<Pair> pairs;
        for (auto a = m_Shapes.begin(); a != m_Shapes.end(); ++a) {
            for (auto b = std::next(a); b != m_Shapes.end(); ++b) {
                if (Meet(a->second.def, b->second.def)) {
                    pairs.insert({a->first, b->first});
                }
            }
        }
        return pairs;
    }

    std::vector<std::uint64_t> ReferenceQuery(Vector2 point, float radius,
                                              const ContactFilter2D& filter) const {
        std::vector<std::uint64_t> users;
        for (const auto& [user, shape] : m_Shapes) {
            if (shape.def.Enabled && filter.KeepsLayer(shape.def.Layer) &&
                ShapeOverlapsCircle(Placed(shape.def), point, radius)) {
                users.push_back(user);
            }
        }
        return users;
    }

    float Uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(m_Random);
    }

private:
    struct Shape {
        TriggerShapeId id;
        TriggerShapeDef def;
        bool large = false;
    };

    bool Meet(const TriggerShapeDef& a, const TriggerShapeDef& b) const {
        return a.Enabled && b.Enabled &&
               !m_World.LayerCollision().GetIgnoreLayerCollision(a.Layer, b.Layer) &&
               ShapesOverlap(Placed(a), Placed(b));
    }

    TriggerPose RandomPose(bool large) {
        const float rotation = Uniform(0, 1) < 0.5f ? 0.0f : Uniform(-180, 180);
        const float scale = large ? 1.0f : Uniform(0.5f, 2.0f);
        return TriggerPose::FromDegrees({Uniform(0, 60), Uniform(0, 60)}, rotation,
                                        {scale * (Uniform(0, 1) < 0.1f ? -1.0f : 1.0f), scale});
    }

    TriggerOutline RandomOutline(bool large) {
        if (large) {
            return TriggerOutline::Box({Uniform(30, 80), Uniform(0.5f, 2)});
        }
        const Vector2 offset = Uniform(0, 1) < 0.3f ? Vector2{Uniform(-1, 1), Uniform(-1, 1)} : Vector2{};
        return Uniform(0, 1) < 0.6f ? TriggerOutline::Circle(Uniform(0, 1.5f), offset)
                                    : TriggerOutline::Box({Uniform(0.2f, 3), Uniform(0.2f, 3)}, offset);
    }

    void Add() {
        Shape shape;
        shape.large = !m_Even && Uniform(0, 1) < 0.02f;
        shape.def.Outline = m_Even ? TriggerOutline::Circle(1) : RandomOutline(shape.large);
        shape.def.Pose = m_Even ? TriggerPose{{Uniform(0, 60), Uniform(0, 60)}} : RandomPose(shape.large);
        shape.def.Layer = int(Uniform(0, 4));
        shape.def.Enabled = Uniform(0, 1) < 0.9f;
        shape.def.UserId = ++m_LastUser;
        shape.id = m_World.CreateShape(shape.def);
        m_Shapes.emplace(shape.def.UserId, shape);
    }

    bool m_Even;
    std::mt19937 m_Random{20240611};
    PhysicsWorld2D m_World;
    std::map<std::uint64_t, Shape> m_Shapes;  // by user id, which is creation order
    std::uint64_t m_LastUser = 0;
    int m_Changes = 0;
    int m_Glides = 0;
};

std::vector<SeenEvent> ReferenceEvents(const std::set<Pair>& before, const std::set<Pair>& after) {
    std::vector<SeenEvent> events;
    for (const Pair& p : before) {
        if (!after.contains(p)) events.push_back(testing::Exit(p.first, p.second));
    }
    for (const Pair& p : after) {
        if (!before.contains(p)) events.push_back(testing::Enter(p.first, p.second));
    }
    return events;
}

std::vector<std::uint64_t> QueriedUsers(PhysicsWorld2D& world, Vector2 point, float radius,
                                        const ContactFilter2D& filter) {
    std::vector<TriggerShapeId> hits{TriggerShapeId{}};  // left-overs must be cleared
    const int count = world.OverlapCircle(point, radius, filter, hits);
    EXPECT_EQ(count, int(hits.size()));
    std::vector<std::uint64_t> users;
    for (const TriggerShapeId id : hits) {
        users.push_back(world.UserId(id));
    }
    return users;
}

// Steps the world and checks its events against the change of the all-pairs overlaps since `before`
// (then the new overlaps), and a few queries against the reference.
void StepAndCompare(Crowd& crowd, std::set<Pair>& before, int step) {
    crowd.World().Step();
    const std::set<Pair> after = crowd.ReferenceOverlaps();
    ASSERT_EQ(testing::Seen(crowd.World().Events()), ReferenceEvents(before, after)) << "step " << step;
    for (int q = 0; q < 5; ++q) {
        const Vector2 point{crowd.Uniform(-5, 65), crowd.Uniform(-5, 65)};
        const float radius = crowd.Uniform(0, 12);
        ContactFilter2D filter;
        if (q % 2 == 1) filter.SetLayerMask(0b1010);
        ASSERT_EQ(QueriedUsers(crowd.World(), point, radius, filter), crowd.ReferenceQuery(point, radius, filter))
            << "step " << step << " query " << q;
    }
    before = after;
}

class TriggerPassStress : public ::testing::TestWithParam<float> {};

TEST_P(TriggerPassStress, EventsAndQueriesMatchAllPairs) {
    Crowd crowd(GetParam());
    std::set<Pair> before;
    for (int step = 0; step < 70; ++step) {
        ASSERT_NO_FATAL_FAILURE(StepAndCompare(crowd, before, step));
        crowd.Change();
    }
}

// Shapes that only glide stay filed where the grid put them until they drift too far: the searches
// widen meanwhile, and every pair is still found.
TEST_P(TriggerPassStress, GlidingShapesKeepEveryPair) {
    for (const bool even : {false, true}) {
        SCOPED_TRACE(even ? "unit circles" : "mixed shapes");
        Crowd crowd(GetParam(), even);
        std::set<Pair> before;
        for (int step = 0; step < 60; ++step) {
            ASSERT_NO_FATAL_FAILURE(StepAndCompare(crowd, before, step));
            crowd.Glide();
        }
    }
}

// The grid is kept between steps while shapes stay on it: a crowd marching off it, or scattering far
// beyond it at once, keeps exactly its pairs.
TEST(TriggerGridLayout, ShapesLeavingTheGridKeepTheirPairs) {
    PhysicsWorld2D world;
    std::vector<TriggerShapeId> marchers;
    for (int i = 0; i < 40; ++i) {
        marchers.push_back(world.CreateShape(testing::CircleAt({float(i % 20) * 1.5f, float(i / 20) * 1.5f}, 1)));
    }
    world.Step();
    const std::size_t pairs = world.OverlapCount();
    ASSERT_GT(pairs, 0u);
    const struct {
        const char* move;
        Vector2 step;
    } moves[] = {{"marching", {7, 3}}, {"scattering", {5000, -9000}}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        for (int step = 1; step <= 10; ++step) {
            for (std::size_t i = 0; i < marchers.size(); ++i) {
                const Vector2 at{float(i % 20) * 1.5f, float(i / 20) * 1.5f};
                world.SetPose(marchers[i], {at + m.step * float(step)});
            }
            world.Step();
            EXPECT_TRUE(world.Events().empty()) << "step " << step;
            EXPECT_EQ(world.OverlapCount(), pairs) << "step " << step;
        }
    }
}

// Only the shapes of the seeking layers look for partners, and the choice follows the layer counts:
// resting posts that were only found while the watchers were few must look themselves once the
// watchers outnumber them, with no resting-grid rebuild in between, and keep every pair.
TEST(TriggerSeekers, RestingShapesSeekOnceTheirLayerIsChosen) {
    constexpr int Watchers = 1;
    constexpr int Posts = 2;
    PhysicsWorld2D world;
    world.LayerCollision().IgnoreLayerCollision(Watchers, Watchers);
    world.LayerCollision().IgnoreLayerCollision(Posts, Posts);
    const auto postAt = [](int i) { return Vector2{float(i) * 10.0f, 0.0f}; };
    for (int i = 0; i < 80; ++i) {
        world.CreateShape(testing::CircleAt(postAt(i), 1, 100 + std::uint64_t(i), Posts));
    }
    std::vector<TriggerShapeId> watchers;
    for (int i = 0; i < 4; ++i) {
        watchers.push_back(world.CreateShape(testing::CircleAt(postAt(i), 1, 1 + std::uint64_t(i), Watchers)));
    }
    // The watchers keep moving (on their posts) while the posts come to rest.
    for (int step = 0; step < 40; ++step) {
        for (std::size_t i = 0; i < watchers.size(); ++i) {
            world.SetPose(watchers[i], {postAt(int(i)) + Vector2{0.0f, float(step % 2) * 0.5f}});
        }
        world.Step();
    }
    ASSERT_EQ(world.OverlapCount(), 4u);
    std::vector<SeenEvent> expected;
    for (int i = 0; i < 200; ++i) {
        const std::uint64_t user = 1000 + std::uint64_t(i);
        world.CreateShape(testing::CircleAt(postAt(i % 80) + Vector2{0.5f, 0.0f}, 1, user, Watchers));
        expected.push_back(testing::Enter(100 + std::uint64_t(i % 80), user));
    }
    std::sort(expected.begin(), expected.end(), [](const SeenEvent& l, const SeenEvent& r) {
        return l.UserA != r.UserA ? l.UserA < r.UserA : l.UserB < r.UserB;
    });
    EXPECT_EQ(testing::StepAndSee(world), expected);
    EXPECT_EQ(world.OverlapCount(), 204u);
    EXPECT_TRUE(testing::StepAndSee(world).empty());
}

// Automatic cells; cells so small that many shapes take the large-shape path; cells as wide as a unit
// circle, so that a drift soon crosses into the next; one cell for everything.
INSTANTIATE_TEST_SUITE_P(CellSizes, TriggerPassStress, ::testing::Values(0.0f, 0.1f, 2.0f, 1000.0f));

}  // namespace
}  // namespace engine
