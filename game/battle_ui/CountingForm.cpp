// The results screen's life cycle, its balance and upgrade rows, and its four buttons.
#include "game/battle_ui/CountingForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "framework/platform/AdRecords.h"
#include "framework/platform/AnalyticsBase.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/data/ConstantNotification.h"
#include "game/data/SoundExtension.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/progression/PropService.h"
#include "game/progression/TaskService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/RewardVideo.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;

constexpr int kPressSound = 201;
constexpr int kRewardSound = 202;
constexpr int kHomeEvent = 22012;
constexpr int kRestartEvent = 22013;
constexpr int kAdEvent = 22014;

template <class T>
T* Part(engine::Transform& root, const char* path) {
    return FormParts::Find<T>(root, "CountingForm", path);
}

void PlaySound(int soundId) {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId);
}

void FireState(const void* sender, GameState state) {
    if (appfw::EventComponent* events = GameEntryBase::Event) events->Fire(sender, GameStateChangeEventArgs::Create(state));
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* shown = text.Get()) shown->SetText(value);
}

}  // namespace

void CountingForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform* contain = transform().Find("Contain");
    // Without this child no button is wired and the panels and rows stay empty; ShowPanel and the
    // row loops cope with that, so the form can still open and close.
    if (!contain) {
        QKDebug::Error("CountingForm: the template has no child 'Contain'; the results show nothing.");
        return;
    }
    engine::Transform& c = *contain;
    // Button paths start at the form's root and therefore name Contain, while the Part look-ups
    // below start inside it.
    AddButtonListener("Contain/Btn_Home", [this] { OnBtnNoThanksClick(); });
    AddButtonListener("Contain/Btn_ReStart", [this] { OnBtnReStartClick(); });
    AddButtonListener("Contain/Btn_Ad", [this] { OnBtnAdClick(); });
    AddButtonListener("Contain/GoldNode/GoldAddBtn", [this] { OnAddGoldBtnClick(); });
    mTipText = Part<engine::Text>(c, "Btn_Ad/Text");
    mText_number = Part<engine::Text>(c, "Btn_Ad/BtnLayout/Text_number");
    mBtnLayout = Part<engine::GameObject>(c, "Btn_Ad/BtnLayout");
    mDuckLayout = Part<engine::GameObject>(c, "Btn_Ad/DuckLayout");
    mText_Gold = Part<engine::Text>(c, "GoldNode/Text_Gold");
    if (engine::Transform* node = Part<engine::Transform>(c, "ContentNode/NormalNode")) mNormalItem = std::make_unique<CountingNormalItem>(*node);
    if (engine::Transform* node = Part<engine::Transform>(c, "ContentNode/TeamNode")) mTeamItem = std::make_unique<CountingTeamItem>(*node);
    if (engine::Transform* node = Part<engine::Transform>(c, "ContentNode/RankNode")) mRankItem = std::make_unique<CountingRankItem>(*node);
    if (engine::Transform* node = Part<engine::Transform>(c, "ContentNode/ActivityNode"))
        mActivityItem = std::make_unique<CountingActivityItem>(*node);
    // Emptied first so that a repeated OnInit cannot leave each upgrade row in the list twice.
    mItemList.clear();
    if (engine::Transform* upgrades = Part<engine::Transform>(c, "ContentNode/UpgradeNode")) {
        // The rows follow the order of the children and are numbered from 1: the first child,
        // index 0, gets 1.
        for (int i = 0; i < upgrades->ChildCount(); ++i) mItemList.push_back(std::make_unique<CultivateItem>(upgrades->GetChild(i), i + 1, *this));
    }
}

void CountingForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The form is pooled and a press may have settled the offer last time, so it is opened anew;
    // Leave and the ad button both depend on its state.
    m_Offer.Open();
    for (const std::unique_ptr<CultivateItem>& row : mItemList) row->OpenOffer();
    Subscriptions().AddNotification<CountingForm>(Notice::EventId_Goods, *this, &CountingForm::OnEvent);
    appfw::UIComponent* ui = GameEntryBase::UI;
    // A revive, time-up or leave offer still open would otherwise remain beside the results of a
    // battle that is over.
    for (UIFormId offer : {UIFormId::RebornForm, UIFormId::TimeUpForm, UIFormId::BackHomeForm})
        if (UIExtension::HasUIForm(ui, offer)) UIExtension::CloseUIForm(ui, offer);

    GameService& game = GameService::Instance();
    // The battle under the results stands still, whoever opened them.
    game.CanMove = false;
    const auto* given = std::any_cast<std::shared_ptr<FakeAIData>>(&userData);
    // Null when the user data is of another kind and also when it holds an empty pointer; both are
    // treated alike below.
    const std::shared_ptr<FakeAIData> entry = given ? *given : nullptr;
    if (!entry) QKDebug::Error("CountingForm: opened without the player's roster entry; nothing is booked.");
    // A copy, or a default entry when none was given, so the rest of the opening reads its figures
    // without testing for null.
    const FakeAIData shown = entry ? *entry : FakeAIData();
    kill = shown.Kill;
    rank = shown.Rank;
    score = shown.Score;
    coins = shown.Gold;
    duck = shown.ActivityProp1;
    reward = ComputeBattleReward(game, kill, rank, coins);
    gameDuration = game.BattleSeconds();
    const bool eventMode = game.CurrentMode() == GameMode::ActivityMode;
    // Set at every opening: an event battle's multiplier must not carry over to the next battle.
    ratio = eventMode ? EventModeRatio : 1;
    // An event battle shows the ratio just set, "X5"; the other modes show a fixed text and do not
    // use ratio here.
    SetText(mTipText, eventMode ? "X" + std::to_string(ratio) : std::string("X4"));
    SetText(mText_number, std::to_string(reward.allGold));

    // The entry is tested first, so an opening without one does not ask for the battle's booking
    // and leaves it to a later opening that has the entry.
    m_Booked = entry && game.Battle.TryBook();
    if (m_Booked) Book(shown);
    // Read after Book so that the balance on screen already contains this battle's coins.
    RefreshGoldText();
    RefreshBuffData();
    FormParts::SetShown(mBtnLayout, !eventMode);
    FormParts::SetShown(mDuckLayout, eventMode);
    // The flag lets the survival panel book its league change only in the opening that booked the
    // battle. This has to come before the save below.
    ShowPanel(m_Booked);
    AnalyticsBase().LevelEnd(GameModeName(game.CurrentMode()));
    // The league change went into the records too: everything the battle booked reaches the disk together.
    if (m_Booked && GameEntryBase::Setting) GameEntryBase::Setting->Save();

    // Still true from the last opening of a pooled form, so it is cleared here and set again by
    // ArmButtons.
    mAllowClick = false;
    StartSequence(ArmButtons());
    SDKManager::Instance().FirstShowCounting();
    game.mSnakesEntity.clear();
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->CMPPolicyRequest();
}

// Hides all four panels before showing one, because a pooled form may still show the panel of a
// battle in another mode. Only the survival panel receives book; the others just display the
// figures.
void CountingForm::ShowPanel(bool book) {
    const GameMode mode = GameService::Instance().CurrentMode();
    if (mNormalItem) mNormalItem->Hide();
    if (mTeamItem) mTeamItem->Hide();
    if (mRankItem) mRankItem->Hide();
    if (mActivityItem) mActivityItem->Hide();
    switch (mode) {
        case GameMode::TeamMode:
            if (mTeamItem) mTeamItem->Show(reward.allGold, GameService::Instance().mTeamRank);
            break;
        case GameMode::Survival:
            if (mRankItem) mRankItem->Show(kill, rank, book);
            break;
        case GameMode::ActivityMode:
            if (mActivityItem) mActivityItem->Show(rank, kill, duck, ratio);
            break;
        // Each mode without a panel of its own shares the normal one.
        default:
            if (mNormalItem) mNormalItem->Show(rank, score, kill, reward.allGold, gameDuration);
            break;
    }
}

// Waits out the arming time, which keeps a tap meant for the battle from leaving the results at
// once, then arms the buttons and asks for the interstitial.
engine::Sequence CountingForm::ArmButtons() {
    co_await engine::WaitSeconds(ArmSeconds);
    mAllowClick = true;
    SDKManager::Instance().ShowInterstitialAd("cp03", m_Offer.WhileOpening(this, [this] {
        // By the time the interstitial reports back the player may have pressed a button that
        // leaves. The offer is settled then, and the skin pop-up must not open over the next
        // screen.
        if (m_Offer.GetState() != RewardAdOffer::State::Settled) ShowSkinUnlockOffer();
    }));
}

void CountingForm::ShowSkinUnlockOffer() {
    if (TaskService::Instance().HasUnlockSkin()) UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::UnlockSkinForm, {});
}

void CountingForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    m_Offer.Close();
    // Counted at closing, not at opening. OnBtnReStartClick calls OpenNextScreen before it closes
    // the form, so the try-out check there does not yet include the battle just finished.
    GameService::Instance().PlayerGameNum += 1;
    SDKManager::Instance().PassLevel();
    TaskService::Instance().ClearSingleRoundData();
    for (const std::unique_ptr<CultivateItem>& row : mItemList) {
        // The rows live as long as the pooled form, so hints and offers still open are ended here
        // and do not reappear with the next results.
        row->ShowHint(false);
        row->CloseOffer();
    }
}

void CountingForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    const int* goods = std::any_cast<int>(&e.UserData);
    // The notice is shared by all goods; one that carries no int, or names something other than
    // coins, changes nothing on this screen.
    if (!goods || *goods != PropService::Coins) return;
    RefreshGoldText();
    RefreshBuffData();
}

void CountingForm::RefreshGoldText() {
    playerGold = BigNum(PropService::Instance().GetCount(PropService::Coins));
    SetText(mText_Gold, playerGold.Show(true));
}

void CountingForm::RefreshBuffData() {
    for (const std::unique_ptr<CultivateItem>& row : mItemList) row->RefreshData();
}

// The way home, taken by the home button and by a rewarded video. Restarting does not come through
// here: it fires another state and closes through CloseForm.
void CountingForm::DoClose() {
    Close(true);
    FireState(this, GameState::BackToMain);
}

void CountingForm::CloseForm() {
    // The restart opens another screen and fires its state before it gets here, and either may
    // already have closed this form; the check avoids closing it twice.
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::CountingForm)) Close(true);
}

bool CountingForm::Leave() {
    // The arming flag comes first, so a press after 0.3 s returns false without settling the
    // offer. A press after 0.7 s settles it, and the next one is refused by Settle.
    return mAllowClick && m_Offer.Settle();
}

void CountingForm::OnBtnNoThanksClick() {
    // Checked before the sound and the event, so a refused press is silent and is not reported.
    if (!Leave()) return;
    PlaySound(kPressSound);
    SDKManager::Instance().ResultEvent(kHomeEvent, score, reward.allGold, rank, kill, gameDuration);
    DoClose();
}

void CountingForm::OnBtnReStartClick() {
    if (!Leave()) return;
    PlaySound(kPressSound);
    // Reports the figures kept from the opening, so clearing the roster's scores below does not
    // affect them.
    SDKManager::Instance().ResultEvent(kRestartEvent, score, reward.allGold, rank, kill, gameDuration);
    GameService& game = GameService::Instance();
    game.CanMove = false;
    game.CurrentDeadTimes = 0;
    if (FakeAIManager* roster = FakeAIManager::Instance) roster->ClearScore();
    // The next screen is opened and the restart state fired while this form is still up. Closing
    // comes last, and with it the clean-up in OnClose.
    OpenNextScreen();
    FireState(this, GameState::RestartGameTime);
    CloseForm();
}

void CountingForm::OpenNextScreen() {
    GameService& game = GameService::Instance();
    appfw::UIComponent* ui = GameEntryBase::UI;
    // Due once enough battles have passed since the last try-out. With a frequency of 3 and the
    // last one noted at 4, a count of 6 gives 2 and goes on to loading, while 7 gives 3 and is
    // due. Event battles skip the try-out.
    if (game.CurrentMode() != GameMode::ActivityMode && game.PlayerGameNum - game.ShowTryUseNum >= game.ShowTryUseFrequency) {
        // Noted before a skin is looked for, so when none is available the next attempt still
        // waits a full interval.
        game.ShowTryUseNum = game.PlayerGameNum;
        if (const int skin = SkinService::Instance().GetTryUseSkin(); skin > 0) {
            UIExtension::OpenUIForm(ui, UIFormId::TryUseForm, skin);
            // The try-out form takes the place of the loading form; only one of the two is opened
            // here.
            return;
        }
    }
    UIExtension::OpenUIForm(ui, UIFormId::LoadingForm, {});
}

void CountingForm::OnBtnAdClick() {
    // Only tests the offer, where Leave would settle it: if the video fails, the other buttons
    // must still be able to leave the screen.
    if (!mAllowClick || !m_Offer.IsOpen()) return;
    SDKManager::Instance().ResultEvent(kAdEvent, score, reward.allGold, rank, kill, gameDuration);
    // No video grants nothing: the screen stays open and armed.
    m_Offer.ShowRewardAd(this, RewardVideo(AdPlacement), [this] {
        PlaySound(kRewardSound);
        if (GameService::Instance().CurrentMode() == GameMode::ActivityMode) {
            // The ratio is 5 in this mode, so the video pays 200 * 5 = 1000.
            PropService::Instance().AddProp(PropService::EventCurrency, EventAdDucks * ratio);
        } else {
            // Comes on top of the coins booked at the opening and does not replace them.
            PropService::Instance().AddProp(PropService::Coins, reward.mCoinNumber);
        }
        // Saved before DoClose so that the reward is stored before the change back to the main
        // screen begins.
        if (GameEntryBase::Setting) GameEntryBase::Setting->Save();
        SDKManager::Instance().OnEventCount("game_result_ads_succeed", {});
        DoClose();
    });
}

void CountingForm::OnAddGoldBtnClick() {
    // Needs the arming flag only and leaves the offer as it is, since the shop does not end the
    // results; coins gained there come back through OnEvent.
    if (!mAllowClick) return;
    PlaySound(kPressSound);
    UIManager::ShowShop();
}

}  // namespace qk::main
