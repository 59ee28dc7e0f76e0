// The season result (form 155): the rank the player ended the season with and, from rank 3 up, the
// season's reward skin to receive. Closed after the player's OK or receive, it starts the next season.
#pragma once

#include <optional>

#include "game/data/records/RankData.h"
#include "game/ui/Curvy_Sin.h"
#include "game/ui/UGuiForm.h"
#include "runtime/tween/Tween.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace qk::main {

class LanguageChange;
class UISnakeEntity;

// Queued by RankService::CheckRankReward without user data, one of the home screen's pop-ups: its close
// lets the queue go on. Main thread only. The skin is granted once per opening however often receive is
// pressed. Only a close that follows OK (no skin offered) or receive ends the season: a close by any
// other path (the UI's shutdown as the game quits, every form closed on the way home) leaves the season
// as it is, so that the result, and an offered skin, show again at the next check.
class CongratulationsForm : public engine::Behaviour<CongratulationsForm, UGuiForm> {
public:
    static constexpr int RankTip = 4050;
    static constexpr int SkinTip = 4055;
    static constexpr float LightTurnSeconds = 6.0f;

    enum class Page { Rank, Skin };

    void OnInit(const std::any& userData) override;
    // The rank page with OK; the offered skin (if any) dressed on the hidden skin page; the light turns.
    void OnOpen(const std::any& userData) override;
    // Stops the light; starts the next season (RankService::ClearData) when OK or receive closed it; the
    // pop-up queue goes on unless the game is shutting down.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Sound 201; without a skin closes, else shows the skin page with the receive button.
    void OnBtnOkClick();
    // Sound 201; grants the skin as a reward (not worn), then closes.
    void OnBtnReceiveClick();
    // The close animation, then the close.
    void DoClose();

    int SkinId() const { return mSkinId; }
    Page Shown() const { return m_Page; }
    const RankItemData& Data() const { return mData; }
    UISnakeEntity* Preview() const;

private:
    engine::Ref<engine::GameObject> mReward1;
    engine::Ref<engine::Image> mImage_Rank;
    engine::Ref<engine::Transform> Light;
    engine::Ref<engine::GameObject> mReward2;
    engine::Ref<UISnakeEntity> mUISnakeEntity;
    engine::Ref<LanguageChange> mLanguageTip;
    engine::Ref<engine::GameObject> mBtnOkTran;
    engine::Ref<engine::GameObject> mBtnReceiveTran;
    int mSkinId = -1;
    RankItemData mData;
    Curvy_Sin mCurvy_Sin{0.8f, -0.5f, 0.5f};
    tween::TweenHandle m_LightTurn;
    Page m_Page = Page::Rank;
    bool m_Received = false;  // the skin of this opening was granted
    bool m_Seen = false;      // OK or receive closes it: the season ends with the close
};

}  // namespace qk::main
