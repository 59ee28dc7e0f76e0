// The loading screen's opening, its two step sequences, the team reveals, the counter and the clean-up
// of the previous battle.
#include "game/battle_ui/LoadingForm.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKMath.h"
#include "framework/core/QKNotification.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/platform/AnalyticsBase.h"
#include "framework/ui/RollingBgService.h"
#include "game/battle/BattleAtlases.h"
#include "game/battle/BattleTimers.h"
#include "game/battle/BattleTuning.h"
#include "game/battle/EffectService.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/EntityShows.h"
#include "game/battle/GameService.h"
#include "game/battle/MapService.h"
#include "game/battle/PoolComponent.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/RosterLooksAhead.h"
#include "game/battle/SnakeRules.h"
#include "game/data/ConstantNotification.h"
#include "game/data/EntityExtension.h"
#include "game/data/SoundExtension.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/progression/TaskService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/datanode/DataNodeComponent.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/entity/EntityGroup.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/TextGlyphWarmup.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {
namespace {

constexpr int kInvincibleProp = 5;
constexpr float kRevealMinSeconds = 0.1f;
constexpr float kRevealMaxSeconds = 0.8f;
constexpr int kTeamSnakes = 15;  // three teams of five

// Every snake of the coming battle at its longest: bodies then grow from the pool in play.
int SnakesAhead(bool teamMode) {
    // One snake more than the AI count. With 9 AI snakes this gives 10, raised to 15 in team mode;
    // with 19 it gives 20 in both modes.
    const int snakes = BattleTuning::Instance().AICount + 1;
    return teamMode ? std::max(snakes, kTeamSnakes) : snakes;
}

void FireState(const void* sender, GameState state) {
    if (appfw::EventComponent* events = GameEntryBase::Event) events->Fire(sender, GameStateChangeEventArgs::Create(state));
}

// The device's local date and time, as the readers of "GameStartTime" parse it.
std::string LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0, so tm_year 125 and tm_mon 0 become January
    // 2025. The fields are already local, and local_days takes them without another time zone
    // shift.
    const local_days day{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                         std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return QKTimeUtils::FormatDateTime(day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec});
}

void SendCount(std::string_view eventName, const std::string& time) {
    SDKManager& sdk = SDKManager::Instance();
    // The dictionary is shared with other events, so it is emptied first; "time" is sent only when
    // the caller gives one.
    sdk.ParameDict.clear();
    if (!time.empty()) sdk.ParameDict["time"] = time;
    sdk.OnEventCount(eventName, sdk.ParameDict);
}

template <class T>
T* FindPart(engine::Transform& root, const char* path) {
    return FormParts::Find<T>(root, "LoadingForm", path);
}

using FormParts::SetShown;

}  // namespace

void LoadingForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform& root = transform();
    FormParts::UseRollingBackground(root, "LoadingForm", "ImageBg");
    mNormalNode = root.Find("Image_BG");
    mSlider = FindPart<engine::Slider>(root, "Image_BG/Slider");
    mText_Slider = FindPart<engine::Text>(root, "Image_BG/Slider/Text");
    mMatchIngNode = root.Find("MatchIngNode");
    mText_EstimateTime = FindPart<LanguageChange>(root, "MatchIngNode/Text_EstimateTime");
    mText_RealTime = FindPart<engine::Text>(root, "MatchIngNode/Text_RealTime");
    if (!mNormalNode || !mMatchIngNode) QKDebug::Error("LoadingForm: the template lacks 'Image_BG' or 'MatchIngNode'.");
    static constexpr const char* kPanels[] = {"MatchIngNode/Item1", "MatchIngNode/Item2", "MatchIngNode/Item3"};
    for (std::size_t team = 0; team < m_Rows.size(); ++team) {
        m_Rows[team].clear();
        engine::Transform* panel = root.Find(kPanels[team]);
        if (!panel) {
            QKDebug::Error(std::string("LoadingForm: the template has no '") + kPanels[team] + "'.");
            // A missing panel leaves its team without rows. ShowItem then has nothing to wait for
            // and marks that team as revealed straight away.
            continue;
        }
        for (int i = 0; i < panel->ChildCount(); ++i) m_Rows[team].push_back(std::make_unique<MatchIngItem>(panel->GetChild(i)));
    }
    SetBar(0.1f);
}

void LoadingForm::SetBar(float value) {
    if (engine::Slider* slider = mSlider.Get()) slider->SetValue(value);
    // The percentage is cut, not rounded: 0.999 shows as "99%".
    if (engine::Text* text = mText_Slider.Get()) text->SetText(std::to_string(static_cast<int>(value * 100.0f)) + "%");
}

// Sets up the counters for the mode and then starts two sequences side by side: StartGame rebuilds
// the battle behind the screen, and AutoHide closes the screen after Duration.
void LoadingForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->SetSplashAdRemoveTemp(true);
    GameService& game = GameService::Instance();
    // Stays false until AutoHide sets it, so it covers the whole loading time.
    game.CanMove = false;
    if (GameEntryBase::Sound) SoundExtension::StopMusic(*GameEntryBase::Sound);

    SDKManager& sdk = SDKManager::Instance();
    // The form is pooled, so a flag from an earlier opening has to be cleared here.
    isLoadingStart = false;
    if (PlayerService::Instance().GetNoviceGuide()) {
        Duration = BattleDuration;
        const CommonData* common = sdk.GetCommonData();
        // The load is timed only past the tutorial, with firstLoading unset and a version code
        // above FirstLoadVersionCode. OnUpdate then reports each second and OnClose the total.
        if (common && !common->firstLoading && sdk.GetVersionCode() > FirstLoadVersionCode) {
            isLoadingStart = true;
            loadingTime = 0.0f;
            loadingSec = 0;
            SendCount("first_load_start", {});
            sdk.ChangeFirstLoadingState();
        }
    } else {
        Duration = TutorialDuration;
    }
    SendCount("game_loading_show", {});

    // The mode is kept for the whole opening, so the later steps of both sequences and OnUpdate
    // agree on it.
    m_TeamMode = game.CurrentMode() == GameMode::TeamMode;
    mCountDown = true;
    if (m_TeamMode) {
        SetShown(mNormalNode, false);
        SetShown(mMatchIngNode, true);
        mCurrTime = 0.0f;
        // The estimate is only shown, for example as "00:03"; the screen closes after Duration
        // whatever was drawn here.
        mTargetTime = static_cast<float>(QKMath::RandomRange(2, 5));
        if (engine::Text* real = mText_RealTime.Get()) real->SetText("0");
        if (LanguageChange* estimate = mText_EstimateTime.Get())
            estimate->InsertLanguage(estimate->mLanguageId, "00:0" + std::to_string(static_cast<int>(mTargetTime)));
    } else {
        // Starts at ClearSeconds instead of zero, so the bar is ahead by that much and is full
        // before AutoHide ends its wait.
        mCurrTime = ClearSeconds;
        SetShown(mNormalNode, true);
        SetShown(mMatchIngNode, false);
    }
    // AutoHide does not wait for StartGame, and closing stops both. Duration must therefore be
    // longer than ClearSeconds plus the set-up, or the battle would begin without its roster.
    StartSequence(StartGame());
    StartSequence(AutoHide());
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::MsgDialogForm))
        UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::MsgDialogForm);
    // The analytics object is stateless: it sends through the registered platform component.
    AnalyticsBase().LevelStart(GameModeName(game.CurrentMode()));
}

// Clears the old battle, reserves for the new one, waits, announces the restart and then fills the
// roster, whose callback opens the HUD. The heavy work is done here while the loading screen
// covers it.
engine::Sequence LoadingForm::StartGame() {
    ClearEntity();
    const int snakes = SnakesAhead(m_TeamMode);
    // Room for every snake at full length: 10 snakes need 10 x MaxBodySegments segments.
    if (PoolComponent* pool = PoolComponent::Instance.Get()) pool->Reserve(snakes * SnakeRules::MaxBodySegments);
    if (appfw::EntityComponent* entities = GameEntryBase::Entity) EntityExtension::ReserveBattleEntities(*entities, snakes);
    BattleTimers::Reserve(snakes);
    RequestBattleAtlases();
    if (appfw::SoundComponent* sound = GameEntryBase::Sound) SoundExtension::ReadSoundsAhead(*sound);
    co_await engine::WaitSeconds(ClearSeconds);
    // Fired only after the clean-up and the wait, so that listeners such as the joystick form
    // reset once the old battle is gone.
    FireState(this, GameState::ReStart);
    // Looked up after the wait, so no pointer to the roster is held across the suspension.
    FakeAIManager* roster = FakeAIManager::Instance;
    if (!roster) {
        QKDebug::Error("LoadingForm: the scene has no roster manager; the battle has no snakes.");
        // Only this sequence ends; AutoHide still runs, closes the screen and begins the battle.
        co_return;
    }
    if (m_TeamMode) {
        roster->InitDict([this] { ShowMatchInfo(); });
    } else {
        roster->Init([this] { ShowMatchInfo(); });
    }
    // Uses the list that the chosen Init call fills: the team list in team mode, the plain list
    // otherwise.
    ReserveRosterLooks(roster->transform(), m_TeamMode ? roster->GetTeamList() : roster->FakeAIDataList(), snakes);
}

void LoadingForm::ClearEntity() {
    // The roster's running sequence is stopped before the entities go, so it does not work on them
    // while they are being hidden.
    if (FakeAIManager* roster = FakeAIManager::Instance) roster->StopTrunToFoodIEnumerator();
    EffectService::Instance().CleanEffectDic();
    EffectService::Instance().FindBattleHudAsset();
    PropsMgr::Instance().CleanmPropsDic();
    if (appfw::EntityComponent* entities = GameEntryBase::Entity) {
        entities->HideAllLoadedEntities();
        // Entities still loading are dropped as well; otherwise one requested by the old battle
        // could appear in the new one.
        entities->HideAllLoadingEntities();
    }
    if (PoolComponent* pool = PoolComponent::Instance.Get()) pool->HideAllLoadedObj();
    // The battle's own timers only: the home screen's and the services' keep running.
    BattleTimers::CancelAll();
    // The last battle may have ended at another speed; the new one starts at normal speed.
    engine::Time::SetTimeScale(1.0f);
    MapService& map = MapService::Instance();
    map.MapIdArr().clear();
    map.EndGame();
    // The old HUD is closed here and ShowMatchInfo opens it again, so each battle gets a fresh
    // opening of it.
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::BattleForm)) UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::BattleForm);
}

// The roster's callback. It opens the battle HUD while the loading screen is still up; in team
// mode it also starts the reveals, one sequence per team, so the three panels fill at the same
// time.
void LoadingForm::ShowMatchInfo() {
    TaskService::Instance().CheckSevenDayRefresh();
    MapService::Instance().ShowMapLight(true);
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::BattleForm, {});
    if (!m_TeamMode) return;
    const FakeAIManager* roster = FakeAIManager::Instance;
    if (!roster) return;
    for (int team = 1; team <= 3; ++team) StartSequence(ShowItem(roster->GetTeam(team), team));
}

// The list is taken by value on purpose: the sequence keeps its own copy across the waits, whereas
// a reference could outlive the caller's list. Teams count from 1, the arrays from 0.
engine::Sequence LoadingForm::ShowItem(std::vector<std::shared_ptr<FakeAIData>> list, int team) {
    const auto index = static_cast<std::size_t>(team - 1);
    item[index] = false;
    for (std::size_t i = 0; i < m_Rows[index].size(); ++i) {
        // Rows without a member are passed over, and members beyond the last row are not shown.
        if (i >= list.size()) continue;
        // The player appears without a wait; the others come 0.1 to 0.8 s apart. Five others take
        // roughly 0.5 to 4 s.
        if (!list[i]->IsPlayer) co_await engine::WaitSeconds(engine::Random::Range(kRevealMinSeconds, kRevealMaxSeconds));
        m_Rows[index][i]->SetData(list[i]);
    }
    item[index] = true;
    CheckState();
}

void LoadingForm::CheckState() {
    // The last team to finish stops the matching clock. This does not close the screen; AutoHide
    // does that.
    if (item[0] && item[1] && item[2]) mCountDown = false;
}

// The hand-over to play. Movement, the battle's start and "GameStartTime" are set before
// LoadFinish goes out, so its listeners already find them.
engine::Sequence LoadingForm::AutoHide() {
    co_await engine::WaitSeconds(Duration);
    GameService& game = GameService::Instance();
    game.CanMove = true;
    game.BeginBattle();
    if (appfw::DataNodeComponent* nodes = GameEntryBase::DataNode) nodes->SetData("GameStartTime", LocalNow());
    FireState(this, GameState::LoadFinish);
    // Closing stops this form's sequences; this one is stopped once it next suspends, so the rest of this
    // step still runs (the form object is pooled, not freed).
    Close(true);
    game.PlayBattleMusic();
    SDKManager& sdk = SDKManager::Instance();
    // Filled after BeginBattle, right before the event that sends these values.
    sdk.FillBattleParameters();
    sdk.NewOnEventCount("game_start", sdk.ParameDict);
    // Reported only while the tutorial has not been stored as done.
    if (!PlayerService::Instance().GetNoviceGuide()) sdk.FirstEnterBattle();
    QKNotification::Push(this, Constant::Notification::EventId_Battle, Constant::Notification::EatInvincibleProp, kInvincibleProp);
}

void LoadingForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (mCountDown) {
        mCurrTime += elapseSeconds;
        if (m_TeamMode) {
            if (engine::Text* real = mText_RealTime.Get()) real->SetText("00:0" + std::to_string(static_cast<int>(mCurrTime)));
        } else {
            if (mCurrTime > Duration) mCountDown = false;
            // A zero Duration shows a full bar instead of dividing by zero.
            const float progress = Duration > 0.0f ? mCurrTime / Duration : 1.0f;
            SetBar(progress);
        }
    }
    if (isLoadingStart) {
        loadingTime += elapseSeconds;
        // At most one report per update. If a long frame brings loadingTime to 3.2 with loadingSec
        // at 0, this update and the next two send 1, 2 and 3, so no second is skipped.
        if (loadingTime > static_cast<float>(loadingSec + 1)) {
            ++loadingSec;
            SendCount("load_time", std::to_string(loadingSec));
        }
    }
    // Runs on every update, also after the counter has stopped, so the background keeps rolling
    // until the form closes.
    RollingBgService::Instance().Update(elapseSeconds);
}

void LoadingForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // The battle's forms are open or parked by now: their texts' glyphs are made before play, not in
    // the frame a score or a name first shows them. The score hints wait in the effect group until one
    // flies under the HUD, so their texts are laid out there too (which also gives their meshes room).
    if (!isShutdown) {
        engine::WarmTextGlyphsUnder(transform().Root(), engine::PrintableAscii);
        if (appfw::EntityComponent* entities = GameEntryBase::Entity)
            if (const appfw::EntityGroup* effects = entities->GetEntityGroup(EntityExtension::EffectGroup))
                if (const engine::Transform* parked = effects->Helper())
                    engine::WarmTextGlyphsUnder(*parked, engine::PrintableAscii);
    }
    // Stops the counter and empties the rows, so the pooled form does not carry this match into
    // its next opening.
    mCountDown = false;
    mCurrTime = 0.0f;
    for (auto& rows : m_Rows)
        for (auto& row : rows) row->Close();
    // CloseLoading is fired only while the tutorial is not yet stored as done.
    if (!PlayerService::Instance().GetNoviceGuide()) {
        if (appfw::EventComponent* events = GameEntryBase::Event)
            events->Fire(this, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
    }
    // Sends the whole seconds reported so far: a load of 4.6 s completes with 4.
    if (isLoadingStart) SendCount("first_load_complete", std::to_string(loadingSec));
}

}  // namespace qk::main
