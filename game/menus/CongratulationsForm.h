// The season result (form 155): the rank the player ended the season with and, from rank 3 up, the
// season's reward skin to receive. Its closing starts the next season.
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

// Opened by RankService::CheckRankReward without user data. Main thread only. The skin is granted
// once per opening however often receive is pressed. A close by the UI's shutdown (the game quitting)
// leaves the season as it is, so that the result, and an offered skin, show again on the next start.
class CongratulationsForm : public engine::Behaviour<CongratulationsForm, UGuiForm> {
public:
    static constexpr int RankTip = 4050;
    static constexpr int SkinTip = 4055;
    static constexpr float LightTurnSeconds = 6.0f;

    enum class Page { Rank, Skin };

    void OnInit(const std::any& userData) override;
    // The rank page with OK; the offered skin (if any) dressed on the hidden skin page; the light turns.
    void OnOpen(const std::any& userData) override;
    // Stops the light; starts the next season (RankService::ClearData) unless the game is shutting down.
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
};

}  // namespace qk::main
