// The challenge progress pop-up (form 157): a moved statistic's chain with its icon, name and progress,
// shown for 2.5 s, each further move of the same chain adding 2 s (at most 6 s left).
#pragma once

#include "framework/core/QKEventArgs.h"
#include "game/progression/ChallengeManager.h"
#include "game/ui/UGuiForm.h"
#include "runtime/appfw/event/EventComponent.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace qk::main {

class LanguageChange;

// Opened with the chain's entry (ChallengeItemData) as user data. Main thread only.
class ChallengePopupForm : public engine::Behaviour<ChallengePopupForm, UGuiForm> {
public:
    static constexpr float ShowSeconds = 2.5f;
    static constexpr float RefreshSeconds = 2.0f;
    static constexpr float MaxSeconds = 6.0f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // Counts the scaled time down; closes at 0.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    // 9000 "RefreshChallengePopupForm" with the chain's rebuilt entry.
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);

    // Whether an update of the shown entry `own` to `other` is taken: the same chain, while `own` was
    // not complete yet.
    static bool TakesUpdate(const ChallengeItemData& own, const ChallengeItemData* other);
    // Shows `other` and lengthens the stay, when TakesUpdate; the pop-up's own entry stays.
    void RefreshUI(const ChallengeItemData* other);
    float CountDown() const { return countDown; }

private:
    void InitUI();
    // Icon, progress text, name and bar for an entry.
    void Fill(const ChallengeItemData& entry);

    engine::Ref<engine::Image> taskIcon;
    engine::Ref<LanguageChange> taskName;
    engine::Ref<engine::Slider> taskBar;
    engine::Ref<engine::Text> progressText;
    ChallengeItemData challengeItemData;
    float countDown = 0.0f;
};

}  // namespace qk::main
