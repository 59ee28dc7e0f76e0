// The results screen (form 112): the battle's coins and its booking in the player's progress, one of
// four result panels by mode, the power-up upgrade rows, and the ways on (home, play again, an ad for
// four times the coins, the shop).
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/QKEventArgs.h"
#include "game/battle_ui/CountingPanels.h"
#include "game/battle_ui/CountingRewards.h"
#include "game/ui/BigNum.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"
#include "game/wardrobe/CultivateItem.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Sequence.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace qk::main {

struct FakeAIData;

// Opened by GameService::ShowResultForm (or the victory splash) with the player's roster entry, a
// std::shared_ptr<FakeAIData>, as user data; the entry's Rank is read, never computed here. Pooled:
// OnInit builds the panels and rows once. Main thread only.
//
// Booking: the battle's coins, experience, best score, game counters, statistics, task and score-unlock
// progress and, in survival, the league change are booked at the first opening for the current battle
// (GameService::Battle's token) and flushed to disk together; any later opening for the same battle
// (another caller, the splash racing a death) only shows them. Buttons are inert for 0.6 s after
// opening and after the first press that leaves the screen; the ad button is inert while its video is
// pending, and a video result after the screen closed is ignored.
class CountingForm : public engine::Behaviour<CountingForm, UGuiForm> {
public:
    static constexpr float ArmSeconds = 0.6f;
    static constexpr int EventModeRatio = 5;
    static constexpr int EventAdDucks = 200;  // times ratio
    static constexpr const char* AdPlacement = "sp19";

    CountingForm() = default;
    // A copy starts without panels and rows; its OnInit builds its own.
    CountingForm(const CountingForm& other) : engine::Behaviour<CountingForm, UGuiForm>(other) {}

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Notice 6003 for coins: the balance and the upgrade rows.
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    void RefreshGoldText();
    void RefreshBuffData();
    // Closes the form at once and fires BackToMain.
    void DoClose();
    void CloseForm();

    void OnBtnNoThanksClick();
    void OnBtnReStartClick();
    void OnBtnAdClick();
    void OnAddGoldBtnClick();

    // What the last opening computed and whether it booked the battle.
    int kill = 0;
    int rank = 0;
    int coins = 0;
    int score = 0;
    int duck = 0;
    int ratio = 1;
    int gameDuration = 0;
    BattleReward reward;
    BigNum playerGold;
    bool mAllowClick = false;
    bool Booked() const { return m_Booked; }
    bool AdPending() const { return m_Offer.GetState() == RewardAdOffer::State::AdPending; }
    const std::vector<std::unique_ptr<CultivateItem>>& Rows() const { return mItemList; }
    const CountingTeamItem* TeamPanel() const { return mTeamItem.get(); }

private:
    void Book(const FakeAIData& entry);
    void ShowPanel(bool book);
    void ShowSkinUnlockOffer();
    void OpenNextScreen();
    bool Leave();  // true once per opening: the first armed press that leaves the screen
    engine::Sequence ArmButtons();

    std::unique_ptr<CountingNormalItem> mNormalItem;
    std::unique_ptr<CountingTeamItem> mTeamItem;
    std::unique_ptr<CountingRankItem> mRankItem;
    std::unique_ptr<CountingActivityItem> mActivityItem;
    std::vector<std::unique_ptr<CultivateItem>> mItemList;
    engine::Ref<engine::Text> mTipText;
    engine::Ref<engine::Text> mText_number;
    engine::Ref<engine::Text> mText_Gold;
    engine::Ref<engine::GameObject> mBtnLayout;
    engine::Ref<engine::GameObject> mDuckLayout;
    bool m_Booked = false;
    RewardAdOffer m_Offer;  // settled by the press that leaves the screen, or by the video's reward
};

}  // namespace qk::main
