// The test scene's start-up: its sorting layers, the component types its template names (the
// engine's and Spin), and a synchronous load so that the first frame already shows every sprite.
#include "app/snake/TestScene.h"

#include <string>
#include <vector>

#include "app/snake/Spin.h"
#include "runtime/engine/assets/templates/EngineComponents.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/assets/templates/TemplateSprites.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/SortingLayer.h"

namespace snake {

engine::GameObject* LoadTestScene(engine::Engine& engine) {
    // Back to front: the ground, the panel and the food under everything the snake layer holds.
    engine::SortingLayer::SetLayers(std::vector<std::string>{"Background", "Default", "Snake"});

    engine::AssetSystem& assets = engine.Assets();
    const auto* scene = assets.LoadNow<engine::ObjectTemplate>(kTestScenePath);
    if (!scene) {
        engine::Log::Error("test scene: no template at '" + std::string(kTestScenePath) + "'; nothing is shown");
        return nullptr;
    }
    engine::LoadTemplateSpritesNow(*scene, assets);

    // Only needed while the tree is built: the factories and readers are not kept.
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    registry.Register<Spin>("Spin");
    return &engine::InstantiateTemplate(*scene, registry, engine.Loop().ActiveScene());
}

}  // namespace snake
