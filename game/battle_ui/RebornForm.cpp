// The revive offer's layouts, its clock, its four ways out of the offer and the shop pause.
#include "game/battle_ui/RebornForm.h"

#include <climits>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/platform/AdRecords.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle_ui/BattleOffers.h"
#include "game/data/events/OnShopEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/sdk/RewardVideo.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Carries the revive offer from the player's death to a revive or the results. OnOpen picks the
// team or normal layout from the game mode and starts the clock, OnUpdate runs it down, and the
// button handlers and the clock's end compete to settle m_Offer, which lets one of them resolve an
// opening. The coin and ticket presses check what the player owns, settle, charge, and then go
// through RebornPlayer, which hands score and ducks to the roster. isCountdown pauses the clock
// separately, so the offer can stay open behind the shop.
constexpr int kAdPressEvent = 22007;
constexpr int kCoinPressEvent = 22009;
constexpr int kTicketPressEvent = 22010;

template <class T>
T* FindPart(engine::Transform& root, const char* path) {
    return FormParts::Find<T>(root, "RebornForm", path);
}

using FormParts::SetShown;

}  // namespace

// Doubles once per death after the first: the 1st costs 200, the 2nd 400, the 4th 1600. For 1, 0
// or a negative count the loop does not run and the base price stands.
int RebornForm::RebornCost(int deadTimes) {
    int cost = BaseCost;
    for (int death = 1; death < deadTimes; ++death) {
        // Tested before the doubling, because signed overflow is undefined. The 24th death still
        // gives 1677721600; the 25th would pass the int range and returns INT_MAX.
        if (cost > INT_MAX / 2) return INT_MAX;
        cost *= 2;
    }
    return cost;
}

// Parts are looked up and listeners added here because this runs once per instance; in OnOpen,
// every reuse of the pooled form would add them again.
void RebornForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform& root = transform();
    mNormalNode = root.Find("Contain/NormalNode");
    mTeamNode = root.Find("Contain/TeamNode");
    if (!mNormalNode || !mTeamNode) QKDebug::Error("RebornForm: the template lacks 'Contain/NormalNode' or 'Contain/TeamNode'.");
    mText_Rank = FindPart<engine::Text>(root, "Contain/NormalNode/BG_Plane/Rank/BG_Rank/Text_Rank");
    mText_Score = FindPart<engine::Text>(root, "Contain/NormalNode/BG_Plane/Welght/BG_WormWelght/Text_WormWelght");
    mGold = root.Find("Contain/NormalNode/BG_Plane/Gold");
    mText_Gold = FindPart<engine::Text>(root, "Contain/NormalNode/BG_Plane/Gold/BG_Gained/Text_Gained");
    mDuck = root.Find("Contain/NormalNode/BG_Plane/Duck");
    mText_Duck = FindPart<engine::Text>(root, "Contain/NormalNode/BG_Plane/Duck/BG_Duck/Text_Duck");
    mText_CountDown = FindPart<engine::Text>(root, "Contain/NormalNode/BG_Plane/CountDownBg/Text_CountDown");
    mImage_CountDown = FindPart<engine::Image>(root, "Contain/NormalNode/BG_Plane/CountDownBg/Image_CountDown");
    mText_TeamCountDown = FindPart<engine::Text>(root, "Contain/TeamNode/CountDownBg/Text_CountDown");
    mImage_TeamCountDown = FindPart<engine::Image>(root, "Contain/TeamNode/CountDownBg/Image_CountDown");
    mText_Number = FindPart<engine::Text>(root, "Contain/NormalNode/Btn_RebornByCion/BtnLayout/Text_Number");
    AddButtonListener("Contain/NormalNode/Btn_Close", [this] { OnBtnNoThanksClick(); });
    mBtn_RebornByAD = AddButtonListener("Contain/NormalNode/Btn_RebornByAD", [this] { OnBtnRebornByAD(); });
    AddButtonListener("Contain/TeamNode/Button_Reborn", [this] { OnBtnRebornClick(); });
    mBtn_RebornByCion = AddButtonListener("Contain/NormalNode/Btn_RebornByCion", [this] { OnBtnRebornByCionClick(); });
    mBtn_RebornByFree = AddButtonListener("Contain/NormalNode/Btn_RebornByFree", [this] { OnBtnRebornByFree(); });
}

void RebornForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Offer.Open();
    Subscriptions().Subscribe(OnShopEventArgs::EventId, *this, &RebornForm::OnOpenShop);
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::BackHomeForm))
        UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::BackHomeForm);
    mFakeAIData = BattleOffers::EntryOf(userData, "RebornForm");
    // No clock value equals INT_MIN, so the first ShowClock of this opening writes its text even
    // if the last opening stopped on the same number.
    m_ShownClock = INT_MIN;

    const GameMode mode = GameService::Instance().CurrentMode();
    // Must be set before the first ShowClock, which chooses the team or normal clock parts by it.
    // Modes other than team and time limit, the event mode included, count as 1.
    rebornType = mode == GameMode::TeamMode ? 3 : mode == GameMode::TimeLimit ? 2 : 1;
    const bool eventMode = mode == GameMode::ActivityMode;
    SetShown(mGold, !eventMode);
    SetShown(mDuck, eventMode);
    if (rebornType == 3) {
        SetShown(mNormalNode, false);
        SetShown(mTeamNode, true);
        isCountdown = true;
        countdown = TeamSeconds;
        ShowClock(static_cast<int>(countdown), countdown / RingSeconds);
    } else {
        SetShown(mNormalNode, true);
        SetShown(mTeamNode, false);
        ShowNormalForm();
    }
    SDKManager::Instance().FirstShowReborn();
}

void RebornForm::ShowNormalForm() {
    countdown = NormalSeconds;
    isCountdown = true;
    ShowClock(static_cast<int>(countdown), countdown / RingSeconds);
    // Fixed here for the whole opening, so the coins checked and taken at the press are the number
    // the button shows.
    rebornCost = RebornCost(GameService::Instance().CurrentDeadTimes);
    BattleOffers::ShowNumber(mText_Number, rebornCost);
    CheckResetTickets();
    // A snapshot that SendResultEvent reports later. Without an entry the figures are zeroed, as
    // the pooled form would otherwise keep those of its last opening.
    if (const FakeAIData* entry = mFakeAIData.get()) {
        score = entry->Score;
        rank = entry->Rank;
        kill = entry->Kill;
        coins = entry->Gold;
        duck = entry->ActivityProp1;
    } else {
        score = rank = kill = coins = duck = 0;
    }
    BattleOffers::ShowNumber(mText_Rank, rank);
    BattleOffers::ShowNumber(mText_Score, score);
    BattleOffers::ShowNumber(mText_Gold, coins);
    BattleOffers::ShowNumber(mText_Duck, duck);

    SDKManager& sdk = SDKManager::Instance();
    // The dictionary belongs to the one SDKManager and is reused between events; without the
    // clear, keys of an earlier event would go out with this one.
    sdk.ParameDict.clear();
    sdk.ParameDict.emplace("KT_game_event", "1");
    sdk.ParameDict["KT_game"] = std::to_string(PlayerService::Instance().userData.mPlayGameNums);
    sdk.OnEventCount("game_respawn_show", sdk.ParameDict);
}

void RebornForm::CheckResetTickets() {
    const bool ticket = PropService::Instance().IsEnough(ReviveTicket, 1);
    SetShown(mBtn_RebornByCion, !ticket);
    SetShown(mBtn_RebornByFree, ticket);
    SetShown(mBtn_RebornByAD, true);
}

void RebornForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_Offer.IsOpen()) return;
    // Tested before the subtraction, so running out takes one more call: with 0.01 s left, a 0.02
    // s frame shows 0 and the next update ends the offer.
    if (isCountdown && countdown <= 0.0f) {
        isCountdown = false;
        ShowClock(0, 0.0f);
        m_Offer.Settle();
        if (rebornType == 3) {
            if (FakeAIManager* roster = FakeAIManager::Instance) roster->RebornPlayer();
            OnCloseForm();
        } else {
            // The results close this form at once; the close below then finds it gone.
            GameService::Instance().ShowResultForm(mFakeAIData);
            OnCloseForm();
            BattleOffers::SendCount("game_respawn_skip");
        }
        return;
    }
    if (!isCountdown) return;
    countdown -= elapseSeconds;
    // The cast drops the fraction: 2.5 s left show as 2 with the ring at 0.5, and the last second
    // shows 0.
    ShowClock(static_cast<int>(countdown), countdown / RingSeconds);
}

void RebornForm::OnBtnRebornByCionClick() {
    if (!m_Offer.IsOpen()) return;
    // Stopped before the coin check, so that time cannot run out behind the shop. With too few
    // coins the offer is not settled, and a later press can still pay.
    isCountdown = false;
    FormParts::PlaySound(FormParts::PressSound);
    SendResultEvent(kCoinPressEvent);
    PropService& props = PropService::Instance();
    if (!props.IsEnough(Coins, rebornCost)) {
        // The clock waits until the shop reports its closing; a shop that does not open never will.
        if (!UIManager::ShowShop() && !UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::ShopForm)) isCountdown = true;
        return;
    }
    // Settled before the coins are taken: a second press then returns at the top and cannot pay
    // twice.
    m_Offer.Settle();
    SDKManager& sdk = SDKManager::Instance();
    sdk.ParameDict.clear();
    sdk.ParameDict.emplace("number", "1");
    sdk.ParameDict["coins"] = std::to_string(rebornCost);
    sdk.OnEventCount("virtual_currency_consume", sdk.ParameDict);
    props.AddProp(Coins, -rebornCost);
    RebornPlayer(true);
}

void RebornForm::OnBtnRebornByAD() {
    if (!m_Offer.IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    // Needed together with the zeroed countdown: were the flag still true, OnUpdate would take the
    // 0 for a run-out and skip to the results once a failed video opens the offer again.
    isCountdown = false;
    countdown = 0.0f;
    ShowClock(0, 0.0f);
    SendResultEvent(kAdPressEvent);
    // No video opens the offer again, its clock stopped at 0.
    m_Offer.ShowRewardAd(this, RewardVideo(AdPlacement), [this] { OnAdPaid(); });
}

void RebornForm::OnAdPaid() {
    BattleOffers::SendCount("game_respawn_ads_succeed");
    RebornPlayer(true);
}

void RebornForm::OnBtnRebornByFree() {
    if (!m_Offer.IsOpen()) return;
    isCountdown = false;
    FormParts::PlaySound(FormParts::PressSound);
    SendResultEvent(kTicketPressEvent);
    PropService& props = PropService::Instance();
    // The ticket is counted again at the press, not taken from the button being visible. With none
    // left the offer stays open and the clock goes on.
    if (props.IsEnough(ReviveTicket, 1)) {
        m_Offer.Settle();
        props.AddProp(ReviveTicket, -1);
        // A ticket brings back the whole score; coins and video pass true and bring back half.
        RebornPlayer(false);
    } else {
        isCountdown = true;
    }
    CheckResetTickets();
}

void RebornForm::OnBtnNoThanksClick() {
    // Settle is test and claim in one step, so a press that comes too late makes no sound, opens
    // no results and sends no count.
    if (!m_Offer.Settle()) return;
    FormParts::PlaySound(FormParts::CloseSound);
    GameService::Instance().ShowResultForm(mFakeAIData);
    OnCloseForm();
    BattleOffers::SendCount("game_respawn_skip");
}

void RebornForm::OnBtnRebornClick() {
    if (!m_Offer.Settle()) return;
    FormParts::PlaySound(FormParts::PressSound);
    if (FakeAIManager* roster = FakeAIManager::Instance) roster->RebornPlayer();
    BattleOffers::FireGameState(this, GameState::ReStart);
    OnCloseForm();
}

// Callers settle the offer first; nothing in here stops a second revive. Without a roster the form
// still closes, so the player is not left on a dead offer.
void RebornForm::RebornPlayer(bool half) {
    FakeAIManager* roster = FakeAIManager::Instance;
    if (!roster) {
        QKDebug::Error("RebornForm: no roster; the player's snake can not come back.");
        OnCloseForm();
        return;
    }
    if (const FakeAIData* entry = mFakeAIData.get()) {
        // Integer division drops the odd point: 301 comes back as 150. Ducks are carried over
        // whole either way.
        roster->PlayerScore = half ? entry->Score / 2 : entry->Score;
        roster->PlayerDuck = entry->ActivityProp1;
    }
    roster->RebornPlayer();
    BattleOffers::FireGameState(this, GameState::ReStart);
    OnCloseForm();
}

void RebornForm::OnCloseForm() {
    isCountdown = false;
    // Can run when the form is already gone, as after ShowResultForm, so it asks the UI before
    // starting the closing animation.
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::RebornForm)) FormParts::CloseAnimated(*this);
}

void RebornForm::OnOpenShop(appfw::EventSender, const appfw::GameEventArgs& e) {
    const auto* shop = appfw::EventArgsAs<OnShopEventArgs>(e, "RebornForm");
    // Shop events that arrive after the offer is settled are ignored; a closing shop would
    // otherwise restart a finished clock.
    if (!shop || !m_Offer.IsOpen()) return;
    isCountdown = shop->shopEvent == ShopEvent::Close;
}

void RebornForm::OnClose(bool isShutdown, const std::any& userData) {
    // Ends the opening, so that a video answer arriving later cannot revive through a closed form.
    m_Offer.Close();
    isCountdown = false;
    UGuiForm::OnClose(isShutdown, userData);
    SDKManager::Instance().CloseNativeBanner(UIFormId::RebornForm);
}

void RebornForm::ShowClock(int whole, float ring) {
    const bool team = rebornType == 3;
    // The text is rewritten only when the whole second changes, while the ring moves on every
    // call.
    if (whole != m_ShownClock) {
        m_ShownClock = whole;
        BattleOffers::ShowNumber(team ? mText_TeamCountDown : mText_CountDown, whole);
    }
    if (engine::Image* image = (team ? mImage_TeamCountDown : mImage_CountDown).Get()) image->SetFillAmount(ring);
}

void RebornForm::SendResultEvent(int id) const {
    SDKManager::Instance().ResultEvent(id, score, coins, rank, kill, GameService::Instance().BattleSeconds());
}

}  // namespace qk::main
