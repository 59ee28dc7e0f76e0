// The registry of the game's components, the root over the engine's services, the start-up scene.
#include "game/startup/GameStartup.h"

#include "framework/core/GamePlayerData.h"
#include "framework/core/QKArrayControl.h"
#include "framework/core/KeyValueSettingHelper.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/net/WebRequestAgentHelper.h"
#include "game/battle/BuffContainerEntity.h"
#include "game/battle/CameraFollowCtrl.h"
#include "game/battle/DeadEffect.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/ModelCameraFollowCtrl.h"
#include "game/battle/PoolComponent.h"
#include "game/battle/PreviewExpressions.h"
#include "game/battle/ReactionTemplates.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeHeadColliderTrigger.h"
#include "game/battle/SnakeTail.h"
#include "game/battle/Tentacle.h"
#include "game/battle_ui/JoystickForm.h"
#include "game/battle_ui/LoadingForm.h"
#include "game/battle_ui/BattleHudRegistration.h"
#include "game/data/ProjectLayers.h"
#include "game/menus/HomeRegistration.h"
#include "game/menus/MenuRegistration.h"
#include "game/sdk/PlatformComponent.h"
#include "game/services/CommandHandler.h"
#include "game/startup/BuiltinDataComponent.h"
#include "game/startup/BuiltinDataComponentGame.h"
#include "game/startup/ConfirmForm.h"
#include "game/startup/LoadingLayer.h"
#include "game/startup/UpdateResourceForm.h"
#include "game/startup/DynamicSetResolution.h"
#include "game/startup/GameEntry.h"
#include "game/ui/UIRegistration.h"
#include "game/wardrobe_ui/WardrobeRegistration.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/assets/templates/EngineComponents.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "runtime/engine/ui/widgets/InteractionRegistration.h"
#include "runtime/skeleton/SkeletonTemplates.h"

namespace qk::main {
namespace {

// Assembles the game on a running engine and takes it apart again. The constructor registers the
// component types, installs the sources that other services borrow from, creates the framework
// root and publishes it to the entry, and only then instantiates the start-up scene. Templates are
// turned into objects through the registry, so it must be complete by that point. The destructor
// goes the other way round, removing the scene while the root and the registry still exist.
// Settings fall back to the key/value store when the caller brings no helper.
std::unique_ptr<appfw::ISettingHelper> OrStore(std::unique_ptr<appfw::ISettingHelper> helper) {
    return helper ? std::move(helper) : std::make_unique<KeyValueSettingHelper>();
}

}  // namespace

// Static and free of instance state, so a registry can be filled without building the game. The
// engine's, UI's and skeleton's types come from their own functions, two of which also take the
// asset system or its atlases.
void GameStartup::RegisterComponents(engine::ComponentRegistry& registry, engine::AssetSystem& assets) {
    engine::RegisterEngineComponents(registry);
    engine::RegisterUIComponents(registry, &assets.Atlases());
    engine::RegisterUIInteractionComponents(registry);
    skeleton::RegisterSkeletonComponents(registry, assets);
    // The string is the name by which templates refer to the type, so it has to stay in step with
    // the template data even if the class is renamed.
    registry.Register<GameEntry>("GameEntry");
    registry.Register<GamePlayerData>("GamePlayerData");
    registry.Register<QKArrayControl>("QKArrayControl");
    registry.Register<QKDictionaryControl>("QKDictionaryControl");
    registry.Register<QKConfigComponent>("QKConfigComponent");
    registry.Register<PlatformComponent>("PlatformComponent");
    registry.Register<BuiltinDataComponent>("BuiltinDataComponent");
    registry.Register<BuiltinDataComponentGame>("BuiltinDataComponentGame");
    registry.Register<LoadingLayer>("LoadingLayer");
    registry.Register<ConfirmForm>("ConfirmForm");
    registry.Register<UpdateResourceForm>("UpdateResourceForm");
    registry.Register<DynamicSetResolution>("DynamicSetResolution");
    registry.Register<PoolComponent>("PoolComponent");
    registry.Register<SnakeData>("SnakeData");
    registry.Register<SnakeTail>("SnakeTail");
    registry.Register<SnakeBodyEntity>("SnakeBodyEntity");
    registry.Register<SnakeHeadColliderTrigger>("SnakeHeadColliderTrigger");
    registry.Register<Tentacle>("Tentacle");
    registry.Register<DeadEffect>("DeadEffect");
    registry.Register<FakeAIManager>("FakeAIManager");
    registry.Register<CameraFollowCtrl>("CameraFollowCtrl");
    registry.Register<ModelCameraFollowCtrl>("ModelCameraFollowCtrl");
    registry.Register<BuffContainerEntity>("BuffContainerEntity");
    // These groups keep their own lists of types; a new component of one of those areas belongs in
    // its function rather than here.
    RegisterUIFoundationComponents(registry);
    RegisterMenuComponents(registry);
    RegisterHomeComponents(registry);
    RegisterWardrobeComponents(registry);
    registry.Register<LoadingForm>("LoadingForm");
    registry.Register<JoystickForm>("JoystickForm");
    registry.Register<UISnakeEntity>("UISnakeEntity");
    registry.Register<UnlockSnakeEntity>("UnlockSnakeEntity");
    RegisterBattleHudComponents(registry);
}

// The engine is kept by reference and used again in the destructor, so it must outlive this
// object.
GameStartup::GameStartup(engine::Engine& engine, std::unique_ptr<appfw::ISettingHelper> settingHelper)
    : m_Engine(engine) {
    RegisterComponents(m_Registry, engine.Assets());
    // The canvas preview snakes borrow their animated heads and tails from the battle's expressions.
    static PreviewExpressions previewExpressions;
    // Only the address is handed over. The object is a function static, so it stays valid after
    // this GameStartup is gone, and a second one in the same process installs the same object
    // again.
    PreviewExpressionSource::Install(&previewExpressions);
    // And the skin service its reaction animations, taken when it starts.
    static ReactionTemplates reactionTemplates;
    ReactionTemplateSource::Install(&reactionTemplates);
    // Layers are named first and their collision rules applied second, both before any scene
    // object exists to use them.
    ProjectLayers::NameLayers();
    ProjectLayers::ApplyCollisions();
    // The game-server requests need the form post and the "lib-encoding" header of the framework's helper.
    m_Root = std::make_unique<appfw::GameFrameworkRoot>(appfw::GameFrameworkServices{
        engine.Loop(), engine.Assets(), engine.Audio(), m_Registry, OrStore(std::move(settingHelper)), &engine.Web(), 1,
        [](engine::WebService& web) { return std::make_unique<WebRequestAgentHelper>(web); }});
    // In place before any reply can arrive.
    CommandHandler::Install();
    // Both pointers must be set before the scene is instantiated: the entry's Start reads
    // Framework to fill its registry and would otherwise log an error and leave it empty.
    GameEntry::Framework = m_Root.get();
    GameEntry::Registry = &m_Registry;

    const auto* scene = engine.Assets().LoadNow<engine::ObjectTemplate>(StartupScenePath);
    // Leaving here keeps m_Scene empty, which is what IsStarted() reports. The root already
    // exists, so Framework() can still be used and the destructor still has a root to shut down.
    if (!scene) {
        engine::Log::Error("GameStartup: no start-up scene at '" + std::string(StartupScenePath) + "'; the game can not start.");
        return;
    }
    // Its sprites (the segment template's atlas, a battle's need) load on the asset worker and reach
    // their fields a few frames on: decoding them here held the first frame back by a large image.
    m_Scene = &engine::InstantiateTemplate(*scene, m_Registry, engine.Loop().ActiveScene());
}

GameStartup::~GameStartup() {
    // The root is shut down here but not yet freed; m_Root is a member and is released only after
    // this body ends, so the steps below can still reach it.
    m_Root->Shutdown(appfw::ShutdownType::None);
    // While the framework's components are still alive: the services let go of them first.
    GameEntryBase::ResetProcessState();
    engine::Destroy(m_Scene.Get());
    // Runs the end-of-frame work at once, because no further frame can be counted on to finish the
    // destruction requested above. Without it, scene objects could outlive the root and the
    // registry.
    m_Engine.Loop().ActiveScene().RunEndOfFrame();
    // Cleared only after the scene is gone, since its teardown may still read them. Both point at
    // members of this object and would dangle once it is destroyed.
    GameEntry::Framework = nullptr;
    GameEntry::Registry = nullptr;
}

}  // namespace qk::main
