// Mode selection (form 129): the six battle modes, the bonus starts paid with a rewarded video, and the
// league's detail. Choosing writes the mode into the battle service and opens the loading screen, on
// whose opening the home screen starts the battle.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/GameMode.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace qk::main {

// Opened without user data. Main thread only. Holds nothing between openings. Until the novice guide is
// done it starts an endless battle as soon as it opens. One video offer per opening: a bonus is granted
// only by its video's success, at most once; the mode buttons work meanwhile.
class GameSelectForm : public engine::Behaviour<GameSelectForm, UGuiForm> {
public:
    static constexpr std::string_view AdPlacement = "sp06";
    static constexpr int BigStartScore = 142;

    // The event entry's battle length label for the A/B value ("2" -> "10min" ... "5" -> "25min");
    // none for any other value (the layout's text stays).
    static std::optional<std::string> EventLengthLabel(std::string_view abValue);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnBtnEndLessModeClick();
    void OnBtnTimeLimitModeClick();
    void OnBtnSurvivalModeClick();
    void OnBtnTeamModeClick();
    void OnBtnSpeedModeClick();
    // The event mode, counted as one more event-mode battle.
    void OnBtnActivityModeClick();
    // Video: a larger start (score 142) in the mode already chosen; an event-mode battle is counted.
    void OnBtnBigClick();
    // Video: a time-limit battle with 60 s more.
    void OnBtnTimeClick();
    // Video: a speed battle that starts with the vision pickup.
    void OnBtnVisionClick();
    // The league's screen in survival, which opens this form again when it closes.
    void OnBtnDetailClick();
    void OnBtnCloseClick();
    // The start steps: sound 201, the loading screen, this form closed.
    void OnCloseForm(bool reward = false);

    const RewardAdOffer& Offer() const { return m_Offer; }

private:
    void StartMode(GameMode mode);
    void ShowBonusAd(std::function<void()> paid);

    engine::Ref<engine::RectTransform> showNodeRect;
    engine::Ref<engine::GameObject> activityNode;
    engine::Ref<engine::GameObject> mTimeLabel;
    engine::Ref<engine::Text> mTimeText;
    engine::Ref<engine::GameObject> mTimeImage;
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
