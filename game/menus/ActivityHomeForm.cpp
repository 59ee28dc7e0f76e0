// The event-period home screen's making, opening sequence, notices, battle start and closing.
#include "game/menus/ActivityHomeForm.h"

#include <cmath>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKNotification.h"
#include "framework/ui/UIUtils.h"
#include "game/battle/GameService.h"
#include "game/battle/HomeSnakeEntity.h"
#include "game/data/ConstantNotification.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/menus/HomePopUps.h"
#include "game/progression/PlayerService.h"
#include "game/progression/RedDotDao.h"
#include "game/sdk/SDKManager.h"
#include "game/services/OtherDataService.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "game/wardrobe/ModelSnakeRenderChangeEventArgs.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

using Notification = Constant::Notification;

constexpr const char* kOwner = "ActivityHomeForm";
// Searched for anywhere inside the player's icon name; ShowHead swaps an icon that contains it for
// the event head.
constexpr std::string_view kDefaultHeadMark = "ZJM_tb_touxiang";

// Binds every lookup in this source to the same owner name, so the calls below give only the type
// and the path.
template <class T>
engine::Ref<T> Part(const engine::Transform& root, const std::string& path) {
    return FormParts::Find<T>(root, kOwner, path);
}

// "12" for a whole number, else the shortest decimal text.
std::string Number(float value) {
    // Whole numbers take this branch because the trimming below would strip 12.000000 down to
    // "12." with its point left on.
    if (std::floor(value) == value) return std::to_string(static_cast<long long>(value));
    // std::to_string writes six decimals, so 12.5 arrives as "12.500000" and leaves as "12.5".
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

}  // namespace

// Collects the form's nodes by their paths in one pass. A path that is not found leaves its member
// empty, so users of these nodes test them with Get() first. The paths must match the form's
// hierarchy exactly, as nothing else ties the two together.
ActivityHomeFormNodes ActivityHomeFormNodes::Find(const engine::Transform& root, const char* owner) {
    ActivityHomeFormNodes n;
    // The animator sits on the form's own object and not under a path, so Part cannot fetch it and
    // its absence is reported by hand.
    n.Animator = root.gameObject().GetComponent<engine::Animator>();
    if (!n.Animator.IsValid()) FormParts::ReportMissing(owner, "(an animator on the form)");
    n.Contain = Part<engine::RectTransform>(root, "Contain");
    const std::string player = "Contain/PlayerNode/";
    n.mImage_Exp = Part<engine::Image>(root, player + "ExpBg/Image_Exp");
    n.mText_Exp = Part<engine::Text>(root, player + "ExpBg/Exp");
    n.Text_Level = Part<engine::Text>(root, player + "LevelBg/Text_Level");
    n.Text_Name = Part<engine::Text>(root, player + "NameBg/Text_Name");
    n.Text_Code = Part<engine::Text>(root, player + "NameBg/Text_Code");
    n.Button_Player = Part<engine::Transform>(root, player + "Button_Player");
    n.Image_Icon = Part<engine::Image>(root, player + "Button_Player/Image_Icon");
    n.mBattlePassBtn = Part<engine::GameObject>(root, player + "Btn_BattlePass");
    n.mAdGetCoinBtn = Part<engine::GameObject>(root, "Contain/AdGetCoinBtn");
    n.GoldIcon = Part<engine::Transform>(root, "Contain/ShopNode/Icon");
    n.Text_Gold = Part<engine::Text>(root, "Contain/ShopNode/Text_Gold");
    const std::string left = "Contain/LeftBtnNode/";
    n.TaskBtn = Part<engine::Transform>(root, left + "TaskBtn");
    n.RankingBtn = Part<engine::Transform>(root, left + "RankingBtn");
    n.ChallengeBtn = Part<engine::Transform>(root, left + "ChallengeBtn");
    n.mScoreGainBtn = Part<engine::GameObject>(root, left + "ScoreGainBtn");
    n.mScoreLanguage = Part<engine::Text>(root, left + "ScoreGainBtn/Text_Name");
    const std::string right = "Contain/RightBtnNode/";
    n.TurntableBtn = Part<engine::Transform>(root, right + "TurntableBtn");
    n.mSlotsBtn = Part<engine::GameObject>(root, right + "SlotsBtn");
    n.OnlineBtn = Part<engine::GameObject>(root, right + "OnlineBtn");
    n.Image_Lock = Part<engine::GameObject>(root, right + "OnlineBtn/Image_Lock");
    n.Image_Open = Part<engine::GameObject>(root, right + "OnlineBtn/Image_Open");
    n.Text_Time = Part<engine::Text>(root, right + "OnlineBtn/Text_Time");
    n.Text_Language = Part<engine::GameObject>(root, right + "OnlineBtn/Text_Language");
    n.Coin = Part<engine::RectTransform>(root, "Contain/Coin");
    return n;
}

// Finds the nodes first, because the SetPhoneX call below already needs Contain from them. The
// click bindings look up their own paths from the root and do not use m_Nodes.
void ActivityHomeForm::OnInit(const std::any& userData) {
    HomeScreenBase::OnInit(userData);
    const engine::Transform& root = transform();
    m_Nodes = ActivityHomeFormNodes::Find(root, kOwner);
    // Pairs a button's path with the member function its press calls, so a new button needs only
    // one more row in the table.
    struct Binding {
        const char* path;
        void (ActivityHomeForm::*handler)();
    };
    static constexpr Binding bindings[] = {
        {"Contain/MideleNode/BattleBtn", &ActivityHomeForm::OnBattleBtnClick},
        {"Contain/MideleNode/SkinBtn", &ActivityHomeForm::OnShopBtnClick},
        {"Contain/MideleNode/ActivityBtn", &ActivityHomeForm::OnActivityBtnClick},
        {"Contain/ShopNode/GoldAddBtn", &ActivityHomeForm::OnAddGoldBtnClick},
        {"Contain/PlayerNode/Button_Player", &ActivityHomeForm::OnPlayerHeadClick},
        {"Contain/PlayerNode/Btn_BattlePass", &ActivityHomeForm::OnBattlePassClick},
        {"Contain/LeftBtnNode/TaskBtn", &ActivityHomeForm::OnTaskBtnClick},
        {"Contain/LeftBtnNode/RankingBtn", &ActivityHomeForm::OnRankingBtnClick},
        {"Contain/LeftBtnNode/SettingBtn", &ActivityHomeForm::OnSettingBtnClick},
        {"Contain/LeftBtnNode/ScoreGainBtn", &ActivityHomeForm::OnScoreGainBtnClick},
        {"Contain/LeftBtnNode/ChallengeBtn", &ActivityHomeForm::OnChallengeBtnClick},
        {"Contain/RightBtnNode/OnlineBtn", &ActivityHomeForm::OnOnLineTaskBtnClick},
        {"Contain/RightBtnNode/SlotsBtn", &ActivityHomeForm::OnSlotsBtnClick},
        {"Contain/RightBtnNode/TurntableBtn", &ActivityHomeForm::OnTurnTableClick},
        {"Contain/RightBtnNode/MoreGameBtn", &ActivityHomeForm::OnBtnMoreGameClick},
        {"Contain/AdGetCoinBtn", &ActivityHomeForm::OnAdGetCoinBtnClick},
        {"Contain/FirstChargeBtn", &ActivityHomeForm::OnFirstBtnClick},
    };
    // The handler pointer is copied into the closure, so a press does not depend on the loop's
    // reference. The member call through this needs the form to exist for as long as its buttons
    // can be pressed.
    for (const Binding& binding : bindings)
        FormParts::OnClick(root, kOwner, binding.path, [this, handler = binding.handler] { (this->*handler)(); });
    SetPhoneX(m_Nodes.Contain.Get(), "");
    FormParts::SetShown(m_Nodes.Coin, false);
}

// Sets up what OnClose takes down again: the home screen registration, the multi-touch setting,
// the ad offer and the timers. Something added here that outlives a single call needs its
// counterpart there.
void ActivityHomeForm::OnOpen(const std::any& userData) {
    HomeScreenBase::OnOpen(userData);
    GameService& game = GameService::Instance();
    // The callback captures this form, so the registration has to end in OnClose.
    game.RegisterHomeScreen(*this, [this](UIFormId id) { return GetPos(id); }, true);
    // The home screen steers with one pointer; the battle's boost needs the second one back on closing.
    if (engine::Engine* running = engine::Engine::Current()) {
        // The old setting must be read before the next line switches it off; otherwise OnClose
        // would restore false and leave multi-touch disabled after this screen.
        m_MultiTouchWas = running->GetInput().MultiTouchEnabled();
        running->GetInput().SetMultiTouchEnabled(false);
    }
    game.CanMove = false;

    Subscriptions().Subscribe(appfw::OpenUIFormSuccessEventArgs::EventId,
                              [this](appfw::EventSender sender, const appfw::GameEventArgs& e) { OnOpenUIFormSuccess(sender, e); });
    // All these channels lead to the one OnEvent, which tells them apart by the event's id and
    // then by its type.
    for (int channel : {Notification::EventId_Home, Notification::EventId_Goods, Notification::EventId_ScoreGainForm,
                        Notification::EventId_Setting, Notification::EventId_ShowGoldEffect})
        Subscriptions().AddNotification<ActivityHomeForm>(channel, *this, &ActivityHomeForm::OnEvent);

    m_AdOffer.Open();
    RefreshGoldText();
    RefreshPlayerLevelAndExpSlider();
    ShowName();
    StartCoinTimer();
    // True allows the event head to stand in for a default icon while the screen opens.
    ShowHead(true);

    CloseLoading(userData);

    CheckBtnState();
    ShowOnLineTask();
    ShowVersionText();
    SkinService::Instance().CheckSkinState();
    SkinService::Instance().RefreshShowData();
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) {
        // Ends a repeat left under this handle before it is replaced, so that SlotRegain does not
        // run twice a second.
        CancelTimer(mHomeFormTimer);
        mHomeFormTimer = timers->Repeat(1.0f, timer::RepeatForever, [this] { SlotRegain(); }, timer::TimerClock::Game, *this);
    }
    // Queued before the sequence starts, since the end of ShowUnlockForm is what may set the
    // pop-up queue going.
    HomePopUps::QueueSignIn();
    StartSequence(ShowUnlockForm());
    game.PlayHomeMusic();
    SDKManager::Instance().FirstShowHome();
}

// A coroutine: the wait suspends it without blocking the frame, and the snake, the gold text and
// the pop-ups follow only after EntryWaitSeconds.
engine::Sequence ActivityHomeForm::ShowUnlockForm() {
    co_await engine::WaitSeconds(EntryWaitSeconds);
    ShowHomeSnake();
    // Read again because the coin count may have changed during the wait since OnOpen first showed
    // it.
    RefreshGoldText();
    // As on the normal home screen: the unlock notices first, the last of them (or none) starts the
    // pop-up queue; otherwise the queued sign-in would wait for a pop-up that never comes.
    if (!UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::UnlockForm)) OtherDataService::Instance().ShowForm();
}

void ActivityHomeForm::OnClose(bool isShutdown, const std::any& userData) {
    HomeScreenBase::OnClose(isShutdown, userData);
    GameService::Instance().UnregisterHomeScreen(*this);
    // Gives back the value saved in OnOpen rather than simply true, so a setting that was off
    // before this screen stays off.
    if (engine::Engine* running = engine::Engine::Current()) running->GetInput().SetMultiTouchEnabled(m_MultiTouchWas);
    QKNotification::Push(this, Notification::EventId_HomeSnake, Notification::HomeCoinCreate, engine::Vector3::Zero());
    // The list holds pointers so that CancelTimer works on the members themselves; a list of
    // handles would hold copies.
    for (timer::TimerHandle* handle : {&coinTimer, &guideTimer, &mOnLineTimer, &mHomeFormTimer}) CancelTimer(*handle);
    m_AdOffer.Close();
    // The snake is shown by the opening sequence only after its wait, so a form closed sooner may
    // have no entity to hide. The check also covers an entity that has already gone.
    if (appfw::EntityComponent* entities = GameEntryBase::Entity; entities && entities->HasEntity(mHomeSnakeEntityId))
        entities->HideEntity(mHomeSnakeEntityId);
    ResetCoinGame();
}

void ActivityHomeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    HomeScreenBase::OnUpdate(elapseSeconds, realElapseSeconds);
    SteerByPointer();
}

// Sorts by channel first. The goods and settings branches return even when they do nothing, so
// their event types are never compared with the home channel's types, which are tested only at the
// end.
void ActivityHomeForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    if (e.Id() == Notification::EventId_Goods) {
        // A payload that is not an int gives a null pointer here and is ignored, as is a change to
        // any goods other than Coins.
        const auto* goodsId = std::any_cast<int>(&e.UserData);
        if (goodsId && *goodsId == Coins) RefreshGoldText();
        return;
    }
    if (e.Id() == Notification::EventId_Setting) {
        if (e.EventType == Notification::RefreshLanguage) ShowName();
        return;
    }
    if (e.Id() != Notification::EventId_Home) return;
    if (e.EventType == Notification::HomeCoinEat) {
        OnCoinEaten();
    } else if (e.EventType == Notification::RefreshPlayerInfo) {
        ShowName();
        // False shows the player's icon as stored, so after a change of player info a default icon
        // is no longer replaced by the event head.
        ShowHead(false);
    }
}

void ActivityHomeForm::OnOpenUIFormSuccess(appfw::EventSender, const appfw::GameEventArgs& e) {
    // StartBattleOnLoading receives the event and decides when the callback runs; this form adds
    // only its closing animation, which is skipped when no animator was found.
    StartBattleOnLoading(e, kOwner, [this] {
        if (engine::Animator* animator = m_Nodes.Animator.Get()) animator->SetTrigger("Close");
    });
}

// Each button is shown or hidden by the state stored under the id of the form it stands for. The
// table holds pointers to the node references, so they are not copied, and a further button needs
// just one row.
void ActivityHomeForm::CheckBtnState() {
    OtherDataService& features = OtherDataService::Instance();
    const std::pair<engine::Ref<engine::Transform>*, UIFormId> buttons[] = {
        {&m_Nodes.TaskBtn, UIFormId::SevenDayTaskForm},
        {&m_Nodes.RankingBtn, UIFormId::RankForm},
        {&m_Nodes.ChallengeBtn, UIFormId::ChallengeForm},
        {&m_Nodes.TurntableBtn, UIFormId::TurnTableForm},
    };
    for (const auto& [button, id] : buttons) FormParts::SetShown(*button, features.GetBtnState(static_cast<int>(id)));
}

void ActivityHomeForm::RefreshPlayerLevelAndExpSlider() {
    const GMUserData& user = PlayerService::Instance().userData;
    // The experience goal is twice the level. At level 7 with 5 experience the goal is 14, so the
    // text reads "5/14" and the bar is filled to 5 / 14, about 0.36.
    const float target = static_cast<float>(user.mPlayerLevel) * 2.0f;
    if (engine::Text* exp = m_Nodes.mText_Exp.Get()) exp->SetText(std::to_string(user.mExp) + "/" + Number(target));
    // A level of 0 (an unread or broken record) shows an empty bar rather than dividing by zero.
    if (engine::Image* bar = m_Nodes.mImage_Exp.Get()) bar->SetFillAmount(target > 0.0f ? static_cast<float>(user.mExp) / target : 0.0f);
    if (engine::Text* level = m_Nodes.Text_Level.Get()) level->SetText(std::to_string(user.mPlayerLevel));
}

// Run every second by mHomeFormTimer, so the slots and turntable dots can change while the player
// stays on the home screen.
void ActivityHomeForm::SlotRegain() {
    RedDotDao& dots = RedDotDao::Instance();
    dots.RefreshSlotsRedNum();
    dots.RefreshTurnTableRedNum();
}

void ActivityHomeForm::ShowName() {
    if (engine::Text* name = m_Nodes.Text_Name.Get()) name->SetText(PlayerService::Instance().GetName());
}

// An empty icon name hides the image and stops there, so the atlas is never asked for an empty
// name. The image is shown again as soon as a later call finds a name.
void ActivityHomeForm::ShowHead(bool eventHead) {
    const std::string& icon = PlayerService::Instance().userData.mIconUrl;
    FormParts::SetShown(m_Nodes.Image_Icon, !icon.empty());
    if (icon.empty()) return;
    // Both conditions are needed: the caller must allow the event head and the icon must contain
    // the default mark. An icon without the mark is kept even during the event.
    const bool replace = eventHead && icon.find(kDefaultHeadMark) != std::string::npos;
    UIUtils::ReplaceImageInAtlas(m_Nodes.Image_Icon.Get(), replace ? EventHead : std::string_view(icon), false);
}

// Draws x and y separately within a rectangle centred on the origin. The argument holds half
// sizes: {300, 500} gives x between -300 and 300 and y between -500 and 500, an area 600 wide and
// 1000 high.
engine::Vector2 ActivityHomeForm::DrawCoinPlace(engine::Vector2 half) const {
    return {engine::Random::Range(-half.x, half.x), engine::Random::Range(-half.y, half.y)};
}

}  // namespace qk::main
