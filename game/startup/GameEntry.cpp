// The entry's start: the services' links, the registry from the framework root and the scene, the
// framework's groups, the procedures, the online-time tick; and the pause and quit notices.
#include "game/startup/GameEntry.h"

#include "game/progression/TestAdService.h"

#include "framework/core/LocalizationJsonHelper.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKLogHelper.h"
#include "framework/platform/AnalyticsBase.h"
#include "framework/ui/UIUtils.h"
#include "game/data/SavedRecordStore.h"
#include "game/battle/PoolComponent.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/progression/TaskService.h"
#include "game/progression/TestAdService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SDKManager.h"
#include "game/startup/BuiltinDataComponent.h"
#include "game/startup/BuiltinDataComponentGame.h"
#include "game/startup/ServiceLinks.h"
#include "game/startup/StartupProcedures.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/root/GameFrameworkRoot.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/ui/CanvasScaler.h"

namespace qk::main {
namespace {

// Brings the game up from the start-up scene and then keeps its online time and its pause and quit
// notices going. Start links the services, fills the shared registry from the framework root and
// the scene, begins the tick, sets up the groups and hands control to the entrance procedure. The
// order matters because the later steps use the registry entries filled by the earlier ones. Most
// of these entries are static, so a reset registered at the end of the file clears those that
// belong to one run.
constexpr int kOnlineSecondsDataType = 11;  // the statistics counters of online time, in seconds

// The component on the entry's descendant at `path`; an error names what is missing.
template <class T>
T* FindOnChild(engine::GameObject& entry, std::string_view path, std::string_view what) {
    // A missing child and a child without the component end the same way: one logged error and a
    // null result, which the callers store as an empty entry.
    engine::Transform* child = entry.transform().Find(path);
    T* found = child ? child->gameObject().GetComponent<T>() : nullptr;
    if (!found)
        QKDebug::Error("GameEntry: no " + std::string(what) + " at '" + std::string(path) + "' of the start-up scene.");
    return found;
}

}  // namespace

void GameEntry::Awake() {
    QKConfig = gameObject().GetComponent<QKConfigComponent>();
    if (!QKConfig) QKDebug::Error("GameEntry: the start-up scene has no configuration component.");
}

void GameEntry::OnEnable() {
    // The token is kept so that OnDisable can remove exactly this subscription. The handler
    // captures nothing, so it does not depend on this component's fields.
    if (engine::AssetSystem* assets = engine::AssetSystem::Current())
        m_AtlasRequested = assets->Atlases().AtlasRequested().Subscribe(
            [](const std::string& atlasName, const engine::SpriteAtlasManager::AtlasCallback& handIn) {
                UIUtils::ReplaceAtlas(atlasName, handIn);
            });
}

void GameEntry::OnDisable() {
    if (engine::AssetSystem* assets = engine::AssetSystem::Current())
        assets->Atlases().AtlasRequested().Unsubscribe(m_AtlasRequested);
    // Zero is the field's initial value and stands for no subscription held, so the next OnEnable
    // starts afresh.
    m_AtlasRequested = 0;
}

void GameEntry::Start() {
    // First, so that no service asks an upper one through an unlinked slot.
    LinkServices();
    // Must come before the timer, data node, group and procedure steps below, which read the
    // entries it fills. Without a framework root those entries are not filled here, and the null
    // checks further on skip the work.
    InitBuiltinComponents();
    InitCustomComponents();
    // Called directly because the repeating timer is only asked for calls at one-second intervals;
    // this supplies the tick at the start itself.
    TimeRepeat();
    if (Timer) Timer->Repeat(1.0f, timer::RepeatForever, [this] { TimeRepeat(); }, timer::TimerClock::Game, *this);
    if (DataNode) DataNode->SetData("play.needOffLine", true);
    if (engine::Engine* running = engine::Engine::Current()) running->GetInput().SetMultiTouchEnabled(true);
    QKLogHelper::LogMessageReceived();
    InitFrameworkGroups();
    // Last, so that the entrance procedure finds the registry, the groups and the language helper
    // already in place.
    StartProcedures();
}

void GameEntry::InitBuiltinComponents() {
    appfw::GameFrameworkRoot* root = Framework;
    if (!root) {
        QKDebug::Error("GameEntry: no framework root; the registry stays empty.");
        return;
    }
    DataNode = &root->DataNode();
    DataTable = &root->DataTable();
    Entity = &root->Entity();
    Event = &root->Event();
    Localization = &root->Localization();
    ObjectPool = &root->ObjectPool();
    Procedure = &root->Procedure();
    Resource = &root->Resource();
    Setting = &root->Setting();
    Sound = &root->Sound();
    UI = &root->UI();
    WebRequest = &root->WebRequest();
    Timer = &root->Timer();
}

void GameEntry::InitCustomComponents() {
    engine::GameObject& entry = gameObject();
    Platform = entry.GetComponent<PlatformComponent>();
    // The same component goes into two slots: the typed one here for game code, and the base one
    // that OnApplicationPause checks before it sends its notice.
    GameEntryBase::Platform = Platform.Get();
    if (!Platform) QKDebug::Error("GameEntry: the start-up scene has no platform component.");
    BuiltinDataGame = entry.GetComponent<BuiltinDataComponentGame>();
    BuiltinData = entry.GetComponent<BuiltinDataComponent>();
    UICamera = FindOnChild<engine::Camera>(entry, "Builtin/UI/UICamera", "UI camera");
    engine::CanvasScaler* scaler = FindOnChild<engine::CanvasScaler>(entry, "Builtin/UI/UI Form Instances", "canvas scaler");
    CanvasScaler = scaler;
    // Taken at start, so that the scene's own match value remains known if the scaler is changed
    // later. Without a scaler the stored value is left alone.
    if (scaler) OriginalMatchWidthOrHeight = scaler->MatchWidthOrHeight();
    MainCamera = engine::Camera::Main();
    Analytics = AnalyticsBase::Create();
    Pool = FindOnChild<PoolComponent>(entry, "Customs/Pool", "pool component");
}

void GameEntry::InitFrameworkGroups() const {
    // The helper receives a function rather than a fixed name, so the language is looked up when
    // the helper asks for it.
    if (Localization)
        Localization->SetHelper(std::make_unique<LocalizationJsonHelper>(
            [] { return std::string(LanguageTypeName(SDKManager::Instance().LoadingLanguage())); }));
    if (Entity) {
        for (const std::string& group : m_EntityGroups) Entity->AddEntityGroup(group, 60.0f, 16, 60.0f, 0);
    }
    if (UI) {
        // The factory is set before the loop below, so that it is in place when the groups are
        // added.
        UI->SetUIGroupHelperFactory([] { return std::make_unique<UGuiGroupHelper>(); });
        UIExtension::InitEvent(UI);
        for (std::size_t depth = 0; depth < m_UIGroups.size(); ++depth)
            UI->AddUIGroup(m_UIGroups[depth], static_cast<int>(depth));
    }
    if (Sound) {
        for (std::size_t i = 0; i < m_SoundGroups.size(); ++i) {
            // The two lists are matched by index and the agent list may be shorter: three groups
            // with agents 2 and 4 get 2, 4 and 1. Surplus agent counts are ignored.
            const int agents = i < m_SoundGroupAgents.size() ? m_SoundGroupAgents[i] : 1;
            Sound->AddSoundGroup(m_SoundGroups[i], false, false, 1.0f, agents);
        }
    }
}

void GameEntry::StartProcedures() const {
    if (!Procedure) return;
    std::vector<std::unique_ptr<appfw::ProcedureBase>> procedures;
    for (const std::string& name : m_Procedures) {
        // An unknown name costs only its own entry; the remaining procedures are still created, in
        // the listed order.
        if (std::unique_ptr<ProcedureBase> procedure = StartupProcedures::Make(name)) {
            procedures.push_back(std::move(procedure));
        } else {
            QKDebug::Error("GameEntry: the start-up scene lists the unknown procedure '" + name + "'.");
        }
    }
    // Ownership of the procedures moves to the component here, and it must hold them before the
    // entrance procedure can be started by name on the next line.
    Procedure->Initialize(std::move(procedures));
    if (!StartupProcedures::Start(*Procedure, m_EntranceProcedure))
        QKDebug::Error("GameEntry: the entrance procedure '" + m_EntranceProcedure + "' can not be started.");
}

void GameEntry::TimeRepeat() {
    currentOLTime += 1.0f;
    ++m_OnlineSeconds;
    // The comparison is strict: the 60th tick brings the count to exactly 60 and does nothing
    // more, while the 61st passes it and resets to 0. After 122 ticks m_OnlineSeconds is 122 and
    // m_OnlineMinutes is 2, as those totals are not reset with the count.
    if (currentOLTime > maxOLTime) {
        ++m_OnlineMinutes;
        SDKManager::Instance().AddOnLineTime(1);
        QKPlayerDataManager::Instance().AddValue(kOnlineSecondsDataType, 60);
        currentOLTime = 0.0f;
    }
    // Outside the minute branch, so the task service is told on every tick.
    TaskService::Instance().AddOnLineTime();
}

void GameEntry::OnApplicationPause(bool paused) {
    // Sound follows the pause state even when no platform component is registered; only the notice
    // below depends on one.
    if (engine::Engine* running = engine::Engine::Current()) running->Audio().SetPaused(paused);
    if (GameEntryBase::Platform) mApplicationPause.Emit(paused);
    // The desktop's resume: a house video's lost "closed" must not leave the game standing still.
    if (!paused) TestAdService::Instance().OnResume();
}

void GameEntry::OnApplicationQuit() {
    QKDebug::Log("OnApplicationQuit", "FFCC00");
    mApplicationQuit.Emit();
    // After the notice, so that what its listeners write reaches the disk too.
    SavedRecordStore::SaveOnQuit();
}

void GameEntry::ReadFields(engine::TemplateFields& fields) {
    fields.Read("procedures", m_Procedures);
    fields.Read("entranceProcedure", m_EntranceProcedure);
    fields.Read("entityGroups", m_EntityGroups);
    fields.Read("uiGroups", m_UIGroups);
    fields.Read("soundGroups", m_SoundGroups);
    fields.Read("soundGroupAgents", m_SoundGroupAgents);
}

namespace {
// Framework and Registry stay: the start-up that set them empties them when it goes, after its scene,
// which may still reach them, is destroyed.
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "GameEntry", [] {
    // These are statics and would otherwise outlive the scene they point into. Analytics is held
    // by an owning pointer, so its reset destroys the object, whereas the others are references to
    // scene components.
    GameEntry::Platform.Reset();
    GameEntry::BuiltinData.Reset();
    GameEntry::BuiltinDataGame.Reset();
    GameEntry::Pool.Reset();
    GameEntry::Analytics.reset();
    GameEntry::OriginalMatchWidthOrHeight = 0.0f;
});
}  // namespace

}  // namespace qk::main
