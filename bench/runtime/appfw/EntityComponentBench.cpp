// Entity component costs: a show and hide cycle of pooled instances (the steady state of effects and
// tiles that come and go) and the per-frame update pass over many shown entities.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/assets/AssetSource.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/scene/Scene.h"

namespace appfw {
namespace {

constexpr const char* kAsset = "Assets/GameMain/QKResources/Entity/Effect.template";

// Serves the one template the benchmarks show.
class OneTemplateSource final : public engine::AssetSource {
public:
    engine::AssetResult<std::string> Read(std::string_view assetPath) const override {
        return engine::AssetResult<std::string>::Success(R"({"name": "Effect", "children": [{"name": "Sprite"}]})");
    }
    engine::AssetResult<std::filesystem::path> FindFile(std::string_view assetPath) const override {
        return engine::AssetResult<std::filesystem::path>::Failure(std::string(assetPath),
                                                                   engine::AssetLoadStatus::MissingFile, "none");
    }
};

class BenchEntity : public engine::Behaviour<BenchEntity, EntityLogic> {
public:
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override { m_Time += elapseSeconds; }

private:
    float m_Time = 0.0f;
};

struct World {
    World() {
        assets.LoadNow<engine::ObjectTemplate>(kAsset);
        entities.AddEntityGroup("Effect", 60.0f, 100000, 60.0f, 0);
    }
    engine::MainThreadQueue queue;
    engine::AssetSystem assets{std::make_unique<OneTemplateSource>(), nullptr, queue};
    ResourceComponent resources{assets, queue};
    engine::ComponentRegistry registry;
    engine::Scene scene;
    EventComponent events;
    ObjectPoolComponent pools;
    EntityComponent entities{events, pools, resources, registry, scene.CreateGameObject("Entities").transform()};
};

// `range(0)` entities shown from idle instances, their success events dispatched, then all hidden.
void BM_EntityShowHidePooled(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    const auto cycle = [&] {
        for (int id = 1; id <= count; ++id) world.entities.ShowEntity<BenchEntity>(id, kAsset, "Effect");
        world.events.Update();
        for (int id = 1; id <= count; ++id) world.entities.HideEntity(id);
    };
    cycle();  // makes the instances
    for (auto _ : state) cycle();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EntityShowHidePooled)->Arg(64)->Arg(1024);

// One frame's update pass over `range(0)` shown entities.
void BM_EntityUpdatePass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    for (int id = 1; id <= count; ++id) world.entities.ShowEntity<BenchEntity>(id, kAsset, "Effect");
    for (auto _ : state) world.entities.Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EntityUpdatePass)->Arg(256)->Arg(4096);

}  // namespace
}  // namespace appfw
