// One trigger pass of a battle, four ways on the same seeded scene: our Physics2D over scene objects
// (transform sync included) and its world alone, a plain uniform grid over raw arrays (the yardstick),
// naive pairs, and Box2D 2.4 sensors. Counters give overlapping pairs, events and the ratio to the grid.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/runtime/engine/physics/TriggerBattle.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/physics/Physics2D.h"
#include "runtime/engine/physics/PhysicsWorld2D.h"
#include "runtime/engine/physics/Rigidbody2D.h"

namespace engine::bench {
namespace {

constexpr int Frames = 300;  // the same frames for every contender but the naive one

// Mean pass time per frame by contender, for the ratios and the closing summary.
class Figures {
public:
    ~Figures() {
        if (m_Seconds.empty()) return;
        std::printf("Trigger pass per frame:");
        for (const auto& [name, seconds] : m_Seconds) {
            std::printf("  %s %.3f ms", name.c_str(), seconds * 1e3);
            if (const double grid = Grid(); grid > 0) std::printf(" (%.2fx grid)", seconds / grid);
        }
        std::printf("\n");
    }
    void Record(const std::string& name, double seconds) { m_Seconds[name] = seconds; }
    double Grid() const {
        const auto it = m_Seconds.find("grid");
        return it == m_Seconds.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_Seconds;
};
Figures figures;

// Runs the frames: the motion untimed, then `pass(battle)` timed (it returns the frame's event count),
// then `pairs()` for the overlap counter.
template <class Move, class Pass, class Pairs>
void RunPasses(benchmark::State& state, const char* name, Move move, Pass pass, Pairs pairs) {
    TriggerBattle battle;
    double total = 0;
    double pairSum = 0;
    double eventSum = 0;
    for (auto _ : state) {
        battle.Advance();
        move(battle);
        const auto start = std::chrono::steady_clock::now();
        eventSum += double(pass(battle));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        total += elapsed.count();
        pairSum += double(pairs());
    }
    const double frames = double(state.iterations());
    figures.Record(name, total / frames);
    state.counters["triggers"] = double(battle.Count());
    state.counters["pairs"] = pairSum / frames;
    state.counters["events"] = eventSum / frames;
    if (figures.Grid() > 0) state.counters["x_grid"] = total / frames / figures.Grid();
}

void NoMotion(const TriggerBattle&) {}

// ---- (b) The yardstick: circles sorted into square cells twice the largest radius by their centres
// (copied in cell order), each cell tested against itself and its four forward neighbours.
class PlainGrid {
public:
    static constexpr float Low = -60.0f;  // snakes' tails trail outside the world
    static constexpr float Cell = 2.0f * HeadRadius;
    static constexpr int Side = int((WorldSize - 2 * Low) / Cell) + 1;

    std::size_t CountOverlaps(const TriggerBattle& battle) {
        const auto& positions = battle.Positions();
        const std::size_t count = positions.size();
        m_CellOf.resize(count);
        m_Start.assign(std::size_t(Side * Side) + 1, 0);
        for (std::size_t i = 0; i < count; ++i) {
            m_CellOf[i] = std::uint32_t(CellOf(positions[i].y) * Side + CellOf(positions[i].x));
            ++m_Start[m_CellOf[i] + 1];
        }
        for (std::size_t c = 1; c < m_Start.size(); ++c) m_Start[c] += m_Start[c - 1];
        m_Fill.assign(m_Start.begin(), m_Start.end() - 1);
        m_Sorted.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            m_Sorted[m_Fill[m_CellOf[i]]++] = {positions[i], battle.Radii()[i], battle.Layers()[i]};
        }
        std::size_t overlaps = 0;
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const std::uint32_t begin = m_Start[std::size_t(y * Side + x)];
                const std::uint32_t end = m_Start[std::size_t(y * Side + x + 1)];
                for (std::uint32_t a = begin; a < end; ++a) {
                    for (std::uint32_t b = a + 1; b < end; ++b) overlaps += Overlap(m_Sorted[a], m_Sorted[b]);
                }
                if (begin == end) continue;
                const int neighbourX[4] = {x + 1, x - 1, x, x + 1};
                const int neighbourY[4] = {y, y + 1, y + 1, y + 1};
                for (int n = 0; n < 4; ++n) {
                    if (neighbourX[n] < 0 || neighbourX[n] >= Side || neighbourY[n] >= Side) continue;
                    const std::size_t other = std::size_t(neighbourY[n] * Side + neighbourX[n]);
                    for (std::uint32_t a = begin; a < end; ++a) {
                        for (std::uint32_t b = m_Start[other]; b < m_Start[other + 1]; ++b) {
                            overlaps += Overlap(m_Sorted[a], m_Sorted[b]);
                        }
                    }
                }
            }
        }
        return overlaps;
    }

private:
    struct Circle {
        Vector2 position;
        float radius;
        int layer;
    };
    static bool Overlap(const Circle& a, const Circle& b) {
        const float reach = a.radius + b.radius;
        return LayersMeet(a.layer, b.layer) && (a.position - b.position).SqrMagnitude() <= reach * reach;
    }
    static int CellOf(float coordinate) { return std::clamp(int((coordinate - Low) / Cell), 0, Side - 1); }

    std::vector<std::uint32_t> m_CellOf;
    std::vector<std::uint32_t> m_Start;
    std::vector<std::uint32_t> m_Fill;
    std::vector<Circle> m_Sorted;
};

void BM_TriggerPass_PlainGrid(benchmark::State& state) {
    PlainGrid grid;
    std::size_t overlaps = 0;
    RunPasses(
        state, "grid", NoMotion,
        [&](const TriggerBattle& battle) {
            overlaps = grid.CountOverlaps(battle);
            benchmark::DoNotOptimize(overlaps);
            return 0;
        },
        [&] { return overlaps; });
}

// ---- (c) Every pair once.
void BM_TriggerPass_NaivePairs(benchmark::State& state) {
    std::size_t overlaps = 0;
    RunPasses(
        state, "naive", NoMotion,
        [&](const TriggerBattle& battle) {
            const auto& positions = battle.Positions();
            const auto& radii = battle.Radii();
            const auto& layers = battle.Layers();
            overlaps = 0;
            for (std::size_t i = 0; i < positions.size(); ++i) {
                for (std::size_t j = i + 1; j < positions.size(); ++j) {
                    const float reach = radii[i] + radii[j];
                    overlaps += LayersMeet(layers[i], layers[j]) &&
                                (positions[i] - positions[j]).SqrMagnitude() <= reach * reach;
                }
            }
            benchmark::DoNotOptimize(overlaps);
            return 0;
        },
        [&] { return overlaps; });
}

void IgnoreUnmetLayers(LayerCollisionMatrix& layers) {
    for (const int a : {HeadLayer, BodyLayer, FoodLayer}) {
        for (const int b : {HeadLayer, BodyLayer, FoodLayer})
            layers.IgnoreLayerCollision(a, b, !LayersMeet(a, b));
    }
}

// ---- (a) Ours: the trigger world alone, every shape re-posed every frame.
void BM_TriggerPass_OursWorld(benchmark::State& state) {
    PhysicsWorld2D world;
    IgnoreUnmetLayers(world.LayerCollision());
    std::vector<TriggerShapeId> shapes;
    {
        const TriggerBattle battle;
        for (std::size_t i = 0; i < battle.Count(); ++i) {
            TriggerShapeDef def;
            def.Outline = TriggerOutline::Circle(battle.Radii()[i]);
            def.Pose.Position = battle.Positions()[i];
            def.Layer = battle.Layers()[i];
            shapes.push_back(world.CreateShape(def));
        }
        world.Step();
    }
    RunPasses(
        state, "ours-world", NoMotion,
        [&](const TriggerBattle& battle) {
            for (std::size_t i = 0; i < shapes.size(); ++i) world.SetPose(shapes[i], {battle.Positions()[i]});
            world.Step();
            return world.Events().size();
        },
        [&] { return world.OverlapCount(); });
}

// Stands in for the game's head trigger component: hears every contact of its head.
class ContactCounter : public Behaviour<ContactCounter> {
public:
    explicit ContactCounter(std::size_t& heard) : m_Heard(&heard) {}
    void OnTriggerEnter2D(Collider2D&) override { ++*m_Heard; }
    void OnTriggerExit2D(Collider2D&) override { ++*m_Heard; }

private:
    std::size_t* m_Heard;
};

// ---- (a) Ours on scene objects: heads under their snakes' roots, segments under the segment pool
// and food under its own root, as the game keeps them, heads and segments turned along their snake;
// the motion writes local positions (untimed) and the pass syncs from the transforms, steps and tells
// the components.
void BM_TriggerPass_OursScene(benchmark::State& state) {
    FrameLoop loop;
    Physics2D physics(loop);
    IgnoreUnmetLayers(physics.World().LayerCollision());
    Scene& scene = loop.ActiveScene();
    std::vector<Transform*> transforms;
    std::size_t heard = 0;
    {
        const TriggerBattle battle;
        GameObject& segmentPool = scene.CreateGameObject("SnakeBodyPool");
        GameObject& foodRoot = scene.CreateGameObject("Food");
        for (std::size_t i = 0; i < battle.Count(); ++i) {
            const int layer = battle.Layers()[i];
            Transform* parent = &foodRoot.transform();
            if (layer == HeadLayer) parent = &scene.CreateGameObject("Snake").transform();
            if (layer == BodyLayer) parent = &segmentPool.transform();
            GameObject& object = scene.CreateGameObject(layer == HeadLayer ? "SnakeHead" : "Trigger", parent);
            object.SetLayer(layer);
            object.transform().SetLocalPosition(battle.Positions()[i]);
            object.transform().SetLocalEulerAngles({0, 0, float(i % 360)});
            object.AddComponent<CircleCollider2D>().SetRadius(battle.Radii()[i]);
            if (layer != FoodLayer) object.AddComponent<Rigidbody2D>();
            if (layer == HeadLayer) object.AddComponent<ContactCounter>(heard);
            transforms.push_back(&object.transform());
        }
        physics.Simulate();
    }
    RunPasses(
        state, "ours-scene",
        [&](const TriggerBattle& battle) {
            for (std::size_t i = 0; i < transforms.size(); ++i) {
                transforms[i]->SetLocalPosition(battle.Positions()[i]);
            }
        },
        [&](const TriggerBattle&) {
            physics.Simulate();
            return physics.World().Events().size();
        },
        [&] { return physics.World().OverlapCount(); });
    benchmark::DoNotOptimize(heard);
}

// ---- (d) Box2D 2.4: a body with one sensor circle per trigger. Box2D only pairs a dynamic body with
// another body, so heads are dynamic (no gravity) and segments and food kinematic; filter bits repeat
// the layer rule. Moved either by SetTransform, as an engine follows transforms, or by velocities,
// Box2D's own best case.
class SensorCounter : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
    std::size_t events = 0;
};

std::uint16_t CategoryOf(int layer) { return layer == HeadLayer ? 1 : layer == BodyLayer ? 2 : 4; }

class Box2DBattle {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    Box2DBattle() {
        m_World.SetAllowSleeping(false);
        m_World.SetContactListener(&m_Counter);
        const TriggerBattle battle;
        for (std::size_t i = 0; i < battle.Count(); ++i) {
            const int layer = battle.Layers()[i];
            b2BodyDef def;
            def.type = layer == HeadLayer ? b2_dynamicBody : b2_kinematicBody;
            def.position.Set(battle.Positions()[i].x, battle.Positions()[i].y);
            def.gravityScale = 0;
            def.allowSleep = false;
            b2Body* body = m_World.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = battle.Radii()[i];
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.isSensor = true;
            fixture.filter.categoryBits = CategoryOf(layer);
            fixture.filter.maskBits = layer == HeadLayer ? 0x7 : 0x1;
            body->CreateFixture(&fixture);
            m_Bodies.push_back(body);
        }
        m_World.Step(FrameSeconds, 1, 1);
    }

    // Teleports every body to its place, then steps; returns the begin and end calls.
    std::size_t StepTeleported(const TriggerBattle& battle) {
        for (std::size_t i = 0; i < m_Bodies.size(); ++i) {
            m_Bodies[i]->SetTransform(b2Vec2(battle.Positions()[i].x, battle.Positions()[i].y), 0);
        }
        return Step();
    }
    // Gives every body the velocity that reaches its place in one step, then steps.
    std::size_t StepMoving(const TriggerBattle& battle) {
        for (std::size_t i = 0; i < m_Bodies.size(); ++i) {
            const b2Vec2 target(battle.Positions()[i].x, battle.Positions()[i].y);
            m_Bodies[i]->SetLinearVelocity((1.0f / FrameSeconds) * (target - m_Bodies[i]->GetPosition()));
        }
        return Step();
    }
    std::size_t Touching() const {
        std::size_t touching = 0;
        for (const b2Contact* contact = m_World.GetContactList(); contact; contact = contact->GetNext()) {
            touching += contact->IsTouching();
        }
        return touching;
    }

private:
    std::size_t Step() {
        m_Counter.events = 0;
        m_World.Step(FrameSeconds, 1, 1);
        return m_Counter.events;
    }

    b2World m_World{b2Vec2(0, 0)};
    SensorCounter m_Counter;
    std::vector<b2Body*> m_Bodies;
};

void BM_TriggerPass_Box2DTeleported(benchmark::State& state) {
    Box2DBattle box2d;
    RunPasses(
        state, "box2d-teleported", NoMotion,
        [&](const TriggerBattle& battle) { return box2d.StepTeleported(battle); },
        [&] { return box2d.Touching(); });
}

void BM_TriggerPass_Box2DMoving(benchmark::State& state) {
    Box2DBattle box2d;
    RunPasses(
        state, "box2d-moving", NoMotion,
        [&](const TriggerBattle& battle) { return box2d.StepMoving(battle); },
        [&] { return box2d.Touching(); });
}

// The yardstick first, so that the others can state their ratio to it.
BENCHMARK(BM_TriggerPass_PlainGrid)->UseManualTime()->Iterations(Frames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_OursScene)->UseManualTime()->Iterations(Frames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_OursWorld)->UseManualTime()->Iterations(Frames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_Box2DTeleported)->UseManualTime()->Iterations(Frames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_Box2DMoving)->UseManualTime()->Iterations(Frames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_NaivePairs)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench
