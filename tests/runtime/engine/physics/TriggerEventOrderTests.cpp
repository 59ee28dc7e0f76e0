// The order of trigger events: exits, then enters, each by the creation order of the pair's shapes,
// the same on every run and untouched by unrelated shapes created before, between or after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "runtime/engine/physics/PhysicsWorld2D.h"
#include "tests/runtime/engine/physics/TriggerTestSupport.h"

namespace engine {
namespace {

using testing::CircleAt;
using testing::Enter;
using testing::Exit;
using testing::SeenEvent;
using testing::StepAndSee;
using Events = std::vector<SeenEvent>;

TEST(TriggerEventOrder, ExitsFirstThenEntersEachByCreationOrderOfThePair) {
    PhysicsWorld2D world;
    // Created 1..5; the later ones are nearer the origin so that grid order and creation order differ.
    const TriggerShapeId a = world.CreateShape(CircleAt({40, 0}, 1, 1));
    const TriggerShapeId b = world.CreateShape(CircleAt({20, 0}, 1, 2));
    const TriggerShapeId c = world.CreateShape(CircleAt({0, 0}, 1, 3));
    world.CreateShape(CircleAt({20, 1}, 1, 4));
    world.CreateShape(CircleAt({0, 1}, 1, 5));
    EXPECT_EQ(StepAndSee(world), (Events{Enter(2, 4), Enter(3, 5)}));
    world.SetPose(c, {{20, -0.5f}});  // leaves 5, joins 4
    world.SetPose(a, {{0, -1}});      // leaves nobody, joins 5
    world.SetPose(b, {{-20, 0}});     // leaves 4
    EXPECT_EQ(StepAndSee(world), (Events{Exit(2, 4), Exit(3, 5), Enter(1, 5), Enter(3, 4)}));
}

constexpr std::uint64_t FirstUnrelated = 1000;  // user ids from here on belong to unrelated shapes
constexpr int RelatedLayer = 0;
constexpr int UnrelatedLayer = 7;  // meets only itself

// Where a shape is at a step: a circle of its own around its own centre, from nothing but its user id.
TriggerPose PoseAt(std::uint64_t user, int step) {
    std::mt19937 random{std::uint32_t(user * 7919)};
    std::uniform_real_distribution<float> unit(0, 1);
    const Vector2 centre{unit(random) * 30, unit(random) * 30};
    const float speed = 0.1f + unit(random) * 0.3f;
    const float phase = unit(random) * 6.28f;
    const float angle = phase + speed * float(step);
    return {centre + Vector2{std::cos(angle), std::sin(angle)} * 4.0f};
}

struct Scene {
    PhysicsWorld2D world;
    std::vector<std::pair<std::uint64_t, TriggerShapeId>> shapes;

    void Create(std::uint64_t user) {
        TriggerShapeDef def = CircleAt(PoseAt(user, 0).Position, 1.2f, user,
                                       user >= FirstUnrelated ? UnrelatedLayer : RelatedLayer);
        shapes.emplace_back(user, world.CreateShape(def));
    }

    // All events of 30 steps, optionally only those between related shapes.
    Events Run(bool relatedOnly) {
        Events all;
        for (int step = 0; step < 30; ++step) {
            for (const auto& [user, id] : shapes) {
                world.SetPose(id, PoseAt(user, step));
            }
            for (const SeenEvent& e : StepAndSee(world)) {
                if (!relatedOnly || (e.UserA < FirstUnrelated && e.UserB < FirstUnrelated)) all.push_back(e);
            }
        }
        return all;
    }
};

// Related users 1..60 are always created in that order; unrelated users 1000..1059 come in the order
// and at the places given.
Scene BuildScene(int variant) {
    Scene scene;
    for (int layer = 0; layer < 32; ++layer) {
        scene.world.LayerCollision().IgnoreLayerCollision(UnrelatedLayer, layer, layer != UnrelatedLayer);
    }
    std::vector<std::uint64_t> unrelated;
    for (std::uint64_t u = FirstUnrelated; u < FirstUnrelated + 60; ++u) unrelated.push_back(u);
    std::mt19937 order{std::uint32_t(variant)};
    std::shuffle(unrelated.begin(), unrelated.end(), order);
    if (variant == 2) {
        // A history of created and destroyed shapes leaves the free slots in a scrambled order.
        std::vector<TriggerShapeId> throwaway;
        for (int i = 0; i < 80; ++i) throwaway.push_back(scene.world.CreateShape(CircleAt({0, 0}, 1)));
        std::shuffle(throwaway.begin(), throwaway.end(), order);
        for (const TriggerShapeId id : throwaway) scene.world.DestroyShape(id);
        scene.world.Step();
    }
    std::size_t nextUnrelated = 0;
    for (std::uint64_t related = 1; related <= 60; ++related) {
        const bool interleave = variant != 0 && order() % 2 == 0;
        while (interleave && nextUnrelated < unrelated.size() && order() % 3 != 0) {
            scene.Create(unrelated[nextUnrelated++]);
        }
        scene.Create(related);
    }
    while (nextUnrelated < unrelated.size()) scene.Create(unrelated[nextUnrelated++]);
    return scene;
}

TEST(TriggerEventOrder, SameInputGivesTheSameEventsInTheSameOrder) {
    const Events first = BuildScene(1).Run(false);
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(BuildScene(1).Run(false), first);
}

TEST(TriggerEventOrder, UnrelatedShapesDoNotChangeTheOrderOfOthers) {
    const Events reference = BuildScene(0).Run(true);
    EXPECT_GT(reference.size(), 20u);
    for (const int variant : {1, 2, 3}) {
        EXPECT_EQ(BuildScene(variant).Run(true), reference) << "variant " << variant;
    }
}

}  // namespace
}  // namespace engine
