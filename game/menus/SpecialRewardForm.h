// The install reward (form 186): a promotional video and a preview snake in the reward skin invite the
// player to install the promoted app; the claim asks the cross-promotion service whether it is installed
// and grants the reward once.
#pragma once

#include "game/ui/Curvy_Sin.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Sequence.h"

namespace engine {
class VideoPlayer;
}

namespace qk::main {

class UISnakeEntity;

// Main thread only. The claim is inert while its query runs; an answer that arrives after the form
// closed is dropped. A confirmed install grants (TestAdService::GetSpecialReward) and closes the form
// with its animation; anything else shows tip 6024 and keeps it open for another try.
class SpecialRewardForm : public engine::Behaviour<SpecialRewardForm, UGuiForm> {
public:
    static constexpr float FingerDelaySeconds = 1.0f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // The banner closes, the video stops, the next queued pop-up follows.
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnBtnCloseClick();
    void OnBtnDownClick();
    void OnBtnGetRewardClick();

    bool IsQuerying() const { return m_Querying; }
    UISnakeEntity* Preview() const;

private:
    engine::Sequence ShowFinger();
    void OnInstallAnswer(bool installed);

    engine::Ref<engine::VideoPlayer> vPlayer;
    engine::Ref<UISnakeEntity> mUISnakeEntity;
    engine::Ref<engine::GameObject> mFinger;
    Curvy_Sin mCurvy_Sin{0.8f, -0.5f, 0.5f};
    bool m_Querying = false;
    int m_Opening = 0;  // numbers the openings, so a late answer finds its own opening gone
};

}  // namespace qk::main
