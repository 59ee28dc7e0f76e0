// One trigger pass of a battle, several ways on the same seeded scenes: our Physics2D over scene objects
// (the transform writes and the sync from them included) and its world alone, a plain uniform grid over raw arrays (the bar), naive
// pairs, and Box2D 2.4 sensors. Counters give overlapping pairs, events and the ratio to the grid.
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

constexpr int Frames = 300;  // every contender but the slow peers runs the scene's first 300 frames

BattleSize SizeOf(const benchmark::State& state) {
    return {int(state.range(0)), int(state.range(1)), int(state.range(2))};
}

std::string SceneName(BattleSize size) {
    return std::to_string(size.Snakes) + "x" + std::to_string(size.Segments) + "+" + std::to_string(size.Food);
}

// Mean pass time per frame by scene and contender, for the ratios and the closing summary.
class Figures {
public:
    ~Figures() {
        for (const auto& [scene, contenders] : m_Seconds) {
            std::printf("Trigger pass per frame, %s:", scene.c_str());
            const double grid = Grid(scene);
            for (const auto& [name, seconds] : contenders) {
                std::printf("  %s %.3f ms", name.c_str(), seconds * 1e3);
                if (grid > 0) std::printf(" (%.2fx grid)", seconds / grid);
            }
            std::printf("\n");
        }
    }
    void Record(const std::string& scene, const std::string& name, double seconds) {
        m_Seconds[scene][name] = seconds;
    }
    double Grid(const std::string& scene) const {
        const auto it = m_Seconds.find(scene);
        if (it == m_Seconds.end()) return 0.0;
        const auto grid = it->second.find("grid");
        return grid == it->second.end() ? 0.0 : grid->second;
    }

private:
    std::map<std::string, std::map<std::string, double>> m_Seconds;
};
Figures figures;

// Runs the frames: the motion untimed, then `pass(battle)` timed (it returns the frame's event count),
// then `pairs()` for the overlap counter.
template <class Move, class Pass, class Pairs>
void RunPasses(benchmark::State& state, TriggerBattle& battle, const char* name, Move move, Pass pass,
               Pairs pairs) {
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
    const std::string scene = SceneName(SizeOf(state));
    figures.Record(scene, name, total / frames);
    state.counters["triggers"] = double(battle.Count());
    state.counters["pairs"] = pairSum / frames;
    state.counters["events"] = eventSum / frames;
    if (const double grid = figures.Grid(scene); grid > 0) state.counters["x_grid"] = total / frames / grid;
}

void NoMotion(const TriggerBattle&) {}

// ---- The bar: segments and food filed by centre into square cells over the arena, heads looking in
// the cells their reach touches and at every other head, and the sorted head pairs walked against the
// last frame's for the events.
class PlainGrid {
public:
    static constexpr float Cell = 256.0f;
    static constexpr float Low = -0.8f * ArenaSize;  // tails may trail outside the arena
    static constexpr int Side = int((-2.0f * Low + Cell - 1.0f) / Cell);

    std::size_t Pass(const TriggerBattle& battle) {
        const auto& positions = battle.Positions();
        const auto& radii = battle.Radii();
        const std::size_t heads = std::size_t(battle.Snakes());
        const std::size_t count = positions.size();
        m_CellOf.resize(count);
        m_Start.assign(std::size_t(Side * Side) + 1, 0);
        for (std::size_t i = heads; i < count; ++i) {
            m_CellOf[i] = std::uint32_t(CellOf(positions[i].y) * Side + CellOf(positions[i].x));
            ++m_Start[m_CellOf[i] + 1];
        }
        for (std::size_t c = 1; c < m_Start.size(); ++c) m_Start[c] += m_Start[c - 1];
        m_Fill.assign(m_Start.begin(), m_Start.end() - 1);
        m_Filed.resize(count);
        for (std::size_t i = heads; i < count; ++i) m_Filed[m_Fill[m_CellOf[i]]++] = std::uint32_t(i);
        m_Pairs.clear();
        const float reach = HeadRadius + SegmentRadius;
        for (std::size_t h = 0; h < heads; ++h) {
            const Vector2 at = positions[h];
            const auto near = [&](std::size_t other) {
                const float touch = radii[h] + radii[other];
                if ((positions[other] - at).SqrMagnitude() < touch * touch) {
                    m_Pairs.push_back(std::uint64_t(h) << 32 | other);
                }
            };
            for (int y = CellOf(at.y - reach); y <= CellOf(at.y + reach); ++y) {
                for (int x = CellOf(at.x - reach); x <= CellOf(at.x + reach); ++x) {
                    const std::size_t cell = std::size_t(y * Side + x);
                    for (std::uint32_t i = m_Start[cell]; i < m_Start[cell + 1]; ++i) near(m_Filed[i]);
                }
            }
            for (std::size_t other = h + 1; other < heads; ++other) near(other);
        }
        std::sort(m_Pairs.begin(), m_Pairs.end());
        std::size_t events = 0;
        std::size_t before = 0;
        std::size_t now = 0;
        while (before < m_Last.size() || now < m_Pairs.size()) {
            if (now == m_Pairs.size() || (before < m_Last.size() && m_Last[before] < m_Pairs[now])) {
                ++before;
                ++events;
            } else if (before == m_Last.size() || m_Pairs[now] < m_Last[before]) {
                ++now;
                ++events;
            } else {
                ++before;
                ++now;
            }
        }
        m_Last.swap(m_Pairs);
        return events;
    }
    std::size_t Overlaps() const { return m_Last.size(); }

private:
    static int CellOf(float coordinate) { return std::clamp(int((coordinate - Low) / Cell), 0, Side - 1); }

    std::vector<std::uint32_t> m_CellOf;
    std::vector<std::uint32_t> m_Start;
    std::vector<std::uint32_t> m_Fill;
    std::vector<std::uint32_t> m_Filed;
    std::vector<std::uint64_t> m_Pairs;
    std::vector<std::uint64_t> m_Last;
};

void BM_TriggerPass_PlainGrid(benchmark::State& state) {
    TriggerBattle battle(SizeOf(state));
    PlainGrid grid;
    RunPasses(
        state, battle, "grid", NoMotion, [&](const TriggerBattle& frame) { return grid.Pass(frame); },
        [&] { return grid.Overlaps(); });
}

// ---- Every pair once.
void BM_TriggerPass_NaivePairs(benchmark::State& state) {
    TriggerBattle battle(SizeOf(state));
    std::size_t overlaps = 0;
    RunPasses(
        state, battle, "naive", NoMotion,
        [&](const TriggerBattle& frame) {
            const auto& positions = frame.Positions();
            const auto& radii = frame.Radii();
            const auto& layers = frame.Layers();
            overlaps = 0;
            for (std::size_t i = 0; i < positions.size(); ++i) {
                for (std::size_t j = i + 1; j < positions.size(); ++j) {
                    const float reach = radii[i] + radii[j];
                    overlaps += LayersMeet(layers[i], layers[j]) &&
                                (positions[i] - positions[j]).SqrMagnitude() < reach * reach;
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

// ---- Ours: the trigger world alone, every shape re-posed every frame.
void BM_TriggerPass_OursWorld(benchmark::State& state) {
    TriggerBattle battle(SizeOf(state));
    PhysicsWorld2D world;
    IgnoreUnmetLayers(world.LayerCollision());
    std::vector<TriggerShapeId> shapes;
    for (std::size_t i = 0; i < battle.Count(); ++i) {
        TriggerShapeDef def;
        def.Outline = TriggerOutline::Circle(battle.Radii()[i]);
        def.Pose.Position = battle.Positions()[i];
        def.Layer = battle.Layers()[i];
        shapes.push_back(world.CreateShape(def));
    }
    world.Step();
    RunPasses(
        state, battle, "ours-world", NoMotion,
        [&](const TriggerBattle& frame) {
            for (std::size_t i = 0; i < shapes.size(); ++i) world.SetPose(shapes[i], {frame.Positions()[i]});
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

// ---- Ours on scene objects: heads under their snakes' roots, segments under the segment pool and
// food under its own root, as the game keeps them, heads and segments turned along their snake. The
// timed pass writes the frame's local positions (each write with its move notice, as the yardstick
// times its own writes), syncs from the transforms, steps and tells the components. Food lies still,
// as it does between being eaten and respawned. The writes' share of the pass is its own counter.
void BM_TriggerPass_OursScene(benchmark::State& state) {
    double writeSeconds = 0;
    TriggerBattle battle(SizeOf(state));
    FrameLoop loop;
    Physics2D physics(loop);
    IgnoreUnmetLayers(physics.World().LayerCollision());
    Scene& scene = loop.ActiveScene();
    std::vector<Transform*> moving;  // heads and segments, in the battle's trigger order
    std::size_t heard = 0;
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
        object.AddComponent<CircleCollider2D>().SetRadius(battle.Radii()[i]);
        if (layer == FoodLayer) continue;
        object.transform().SetLocalEulerAngles({0, 0, float(i % 360)});
        object.AddComponent<Rigidbody2D>();
        if (layer == HeadLayer) object.AddComponent<ContactCounter>(heard);
        moving.push_back(&object.transform());
    }
    physics.Simulate();
    RunPasses(
        state, battle, "ours-scene", NoMotion,
        [&](const TriggerBattle& frame) {
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t i = 0; i < moving.size(); ++i) moving[i]->SetLocalPosition(frame.Positions()[i]);
            writeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            physics.Simulate();
            return physics.World().Events().size();
        },
        [&] { return physics.World().OverlapCount(); });
    benchmark::DoNotOptimize(heard);
    state.counters["writes_us"] = writeSeconds / double(state.iterations()) * 1e6;
}

// ---- Box2D 2.4: a body with one sensor circle per trigger, teleported to its place every frame, as an
// engine follows transforms. Box2D only pairs a dynamic body with another body, so heads are dynamic
// (no gravity), segments kinematic and food static; filter bits repeat the layer rule.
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

    explicit Box2DBattle(const TriggerBattle& battle) {
        m_World.SetAllowSleeping(false);
        m_World.SetContactListener(&m_Counter);
        for (std::size_t i = 0; i < battle.Count(); ++i) {
            const int layer = battle.Layers()[i];
            b2BodyDef def;
            def.type = layer == HeadLayer ? b2_dynamicBody : layer == BodyLayer ? b2_kinematicBody : b2_staticBody;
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
            if (layer != FoodLayer) m_Moving.push_back(body);
        }
        m_World.Step(FrameSeconds, 1, 1);
    }

    // Teleports every moving body to its place, then steps; returns the begin and end calls.
    std::size_t Step(const TriggerBattle& battle) {
        for (std::size_t i = 0; i < m_Moving.size(); ++i) {
            m_Moving[i]->SetTransform(b2Vec2(battle.Positions()[i].x, battle.Positions()[i].y), 0);
        }
        m_Counter.events = 0;
        m_World.Step(FrameSeconds, 1, 1);
        return m_Counter.events;
    }
    std::size_t Touching() const {
        std::size_t touching = 0;
        for (const b2Contact* contact = m_World.GetContactList(); contact; contact = contact->GetNext()) {
            touching += contact->IsTouching();
        }
        return touching;
    }

private:
    b2World m_World{b2Vec2(0, 0)};
    SensorCounter m_Counter;
    std::vector<b2Body*> m_Moving;  // heads and segments, in the battle's trigger order
};

void BM_TriggerPass_Box2D(benchmark::State& state) {
    TriggerBattle battle(SizeOf(state));
    Box2DBattle box2d(battle);
    RunPasses(
        state, battle, "box2d", NoMotion, [&](const TriggerBattle& frame) { return box2d.Step(frame); },
        [&] { return box2d.Touching(); });
}

// The four battles the pass is measured on: snakes, segments per snake, food.
void Battles(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"snakes", "segments", "food"});
    for (const BattleSize size : {BattleSize{8, 148, 1000}, BattleSize{32, 50, 1000}, BattleSize{128, 148, 3000},
                                  BattleSize{200, 150, 3000}}) {
        benchmark->Args({size.Snakes, size.Segments, size.Food});
    }
    benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// The bar first, so that the others can state their ratio to it. The peers run fewer frames: Box2D
// takes tens of milliseconds a frame on the large battles, naive pairs far more.
BENCHMARK(BM_TriggerPass_PlainGrid)->Apply(Battles)->Iterations(Frames);
BENCHMARK(BM_TriggerPass_OursScene)->Apply(Battles)->Iterations(Frames);
BENCHMARK(BM_TriggerPass_OursWorld)->Apply(Battles)->Iterations(Frames);
BENCHMARK(BM_TriggerPass_Box2D)->Apply(Battles)->Iterations(30);
BENCHMARK(BM_TriggerPass_NaivePairs)->Apply(Battles)->Iterations(3);

}  // namespace
}  // namespace engine::bench
