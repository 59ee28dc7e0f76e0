// One frame of a scene of 10,000 active objects with one updating component each: the whole frame
// pipeline, and the scene's update pass alone, with a counter or a transform move as the update body.
#include <benchmark/benchmark.h>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/time/Time.h"

namespace engine {
namespace {

constexpr int kObjects = 10000;
constexpr float kStep = 1.0f / 60.0f;

class Counter : public Behaviour<Counter> {
public:
    long count = 0;

protected:
    void Update() override { ++count; }
};

class Mover : public Behaviour<Mover> {
protected:
    void Update() override {
        Transform& t = transform();
        t.SetLocalPosition(t.LocalPosition() + Vector3{Time::DeltaTime(), 0, 0});
    }
};

template <class T>
void Populate(Scene& scene) {
    for (int i = 0; i < kObjects; ++i) scene.CreateGameObject("Object").AddComponent<T>();
}

// Step(): begin, every stage signal (none subscribed), the scene's passes, end of frame.
template <class T>
void BM_SceneFrame(benchmark::State& state) {
    Time::Reset();
    Time::SetFixedStep(kStep);
    FrameLoop loop;
    Populate<T>(loop.ActiveScene());
    loop.Step(kStep);  // Awake/Start out of the way
    for (auto _ : state) loop.Step(kStep);
    state.SetItemsProcessed(state.iterations() * kObjects);
    Time::Reset();
}
BENCHMARK(BM_SceneFrame<Counter>)->Name("BM_SceneFrame_10kCounters")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrame<Mover>)->Name("BM_SceneFrame_10kMovers")->Unit(benchmark::kMicrosecond);

void BM_SceneUpdatePass_10kCounters(benchmark::State& state) {
    Time::Reset();
    Time::SetFixedStep(kStep);
    FrameLoop loop;
    Scene& scene = loop.ActiveScene();
    Populate<Counter>(scene);
    loop.Step(kStep);
    for (auto _ : state) scene.RunUpdate();
    state.SetItemsProcessed(state.iterations() * kObjects);
    Time::Reset();
}
BENCHMARK(BM_SceneUpdatePass_10kCounters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
