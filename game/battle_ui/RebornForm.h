// The revive offer (form 111): after the player's death a short clock, the battle's figures and the
// ways back in (coins, a free-revive ticket, a rewarded video); in team mode one button and a revive
// by itself when the clock runs out. Giving up or letting the clock run out ends on the results.
#pragma once

#include <cstdint>
#include <memory>

#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qk {
class QKAdData;
}

namespace qk::main {

struct FakeAIData;

// Its template holds "Contain/NormalNode" ("Btn_Close", "BG_Plane/..." figures and clock,
// "Btn_RebornByCion" with "BtnLayout/Text_Number", "Btn_RebornByAD", "Btn_RebornByFree") and
// "Contain/TeamNode" ("CountDownBg/Text_CountDown", "CountDownBg/Image_CountDown", "Button_Reborn").
// The form is pooled: OnInit runs once, the rest on every opening. Main thread only.
//
// One opening is resolved once: the first revive, the give-up or the clock's end settles it, and every
// later press, clock end or video answer of that opening does nothing. A press that does not resolve it
// (too few coins, no ticket, a video that fails) leaves it open. While a video plays every button waits.
class RebornForm : public engine::Behaviour<RebornForm, UGuiForm> {
public:
    static constexpr int Coins = 11001;
    static constexpr int ReviveTicket = 11004;
    static constexpr int BaseCost = 200;  // coins at the battle's first death
    static constexpr float NormalSeconds = 6.0f;
    static constexpr float TeamSeconds = 5.0f;
    static constexpr float RingSeconds = 5.0f;  // the ring empties over the last five seconds of either clock
    static constexpr const char* AdPlacement = "sp01";

    RebornForm() = default;
    // A copy starts at rest; its parts are found again by its OnInit.
    RebornForm(const RebornForm& other) : engine::Behaviour<RebornForm, UGuiForm>(other) {}

    // The coin price at the battle's deadTimes-th death: 200 doubled for each death after the first,
    // saturating at the largest int (a price nobody can pay opens the shop). Below 1 counts as the first.
    static int RebornCost(int deadTimes);

    std::shared_ptr<FakeAIData> mFakeAIData;  // the player's entry this opening acts for
    int rebornType = 1;  // 1 normal, 2 time-limit (behaves as 1), 3 team
    float countdown = 0.0f;
    bool isCountdown = false;
    int rebornCost = BaseCost;
    int score = 0;
    int rank = 0;
    int kill = 0;
    int coins = 0;
    int duck = 0;

    void OnInit(const std::any& userData) override;
    // The user data is the player's roster entry (std::shared_ptr<FakeAIData>); without one the
    // roster's player entry stands in.
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void ShowNormalForm();
    // The ticket button replaces the coin button while the player owns a free-revive ticket.
    void CheckResetTickets();
    void OnBtnRebornByCionClick();
    void OnBtnRebornByAD();
    void OnBtnRebornByFree();
    void OnBtnNoThanksClick();
    void OnBtnRebornClick();
    // The player's snake back for the entry: half its score (coins, video) or all of it (ticket).
    void RebornPlayer(bool half);
    void OnCloseForm();
    // The shop's opening stops the clock, its closing starts it again.
    void OnOpenShop(appfw::EventSender sender, const appfw::GameEventArgs& e);

    RewardAdOffer::State State() const { return m_Offer.GetState(); }

private:
    void OnAdPaid();
    void ShowClock(int whole, float ring);
    void SendResultEvent(int id) const;

    engine::Ref<engine::Transform> mNormalNode;
    engine::Ref<engine::Transform> mTeamNode;
    engine::Ref<engine::Text> mText_Rank;
    engine::Ref<engine::Text> mText_Score;
    engine::Ref<engine::Transform> mGold;
    engine::Ref<engine::Text> mText_Gold;
    engine::Ref<engine::Transform> mDuck;
    engine::Ref<engine::Text> mText_Duck;
    engine::Ref<engine::Text> mText_CountDown;
    engine::Ref<engine::Image> mImage_CountDown;
    engine::Ref<engine::Text> mText_TeamCountDown;
    engine::Ref<engine::Image> mImage_TeamCountDown;
    engine::Ref<engine::Button> mBtn_RebornByCion;
    engine::Ref<engine::Text> mText_Number;
    engine::Ref<engine::Button> mBtn_RebornByAD;
    engine::Ref<engine::Button> mBtn_RebornByFree;

    RewardAdOffer m_Offer;  // the opening's one resolution: a coin, ticket or video revive, or the skip
    int m_ShownClock = 0;  // the whole seconds the active clock text shows
};

}  // namespace qk::main
