// The unlock notice (form 163): a home feature that opened after enough battles is named with its icon,
// which flies to the feature's button on the home screen when the player continues. Closing one notice
// shows the next pending one, or lets the home screen's pop-up queue go on.
#pragma once

#include "game/ui/UGuiForm.h"
#include "game/ui/UIFormId.h"

namespace engine {
class ContentSizeFitter;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

class LanguageChange;

// Opened only by OtherDataService::ShowForm with the boxed UIFormId of the unlocked feature. Main thread
// only. One fly-away per opening, however often continue is pressed.
class UnlockForm : public engine::Behaviour<UnlockForm, UGuiForm> {
public:
    static constexpr int TipText = 5036;         // "{0}" takes the feature's name
    static constexpr float FlyDelaySeconds = 0.1f;
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float GrowSeconds = 0.2f;
    static constexpr float GrowScale = 1.3f;
    static constexpr float FlySeconds = 0.5f;

    // The feature's name text key ("1108" the wheel, "1119" the seven-day tasks, "1106" the league,
    // "4062" the challenges); empty for any other form id.
    static std::string_view FeatureNameKey(UIFormId uiformId);

    void OnInit(const std::any& userData) override;
    // Marks the feature's notice as shown, names it and shows its icon.
    void OnOpen(const std::any& userData) override;
    // The next pending notice, or the pop-up queue, unless the game is shutting down.
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnBtnContinueClick();
    // The fly-away: fade, grow, fly to the feature's home button (none: close at once), shrink, close.
    engine::Sequence FlyToTarget();
    void CloseForm();

    UIFormId Feature() const { return uiformId; }
    bool Flying() const { return showAnim; }

private:
    engine::Ref<engine::Image> mImageBg;
    engine::Ref<engine::Transform> mIconNode;
    engine::Ref<engine::GameObject> mTask;
    engine::Ref<engine::GameObject> mTurntable;
    engine::Ref<engine::GameObject> mChllenge;
    engine::Ref<engine::GameObject> mRank;
    engine::Ref<LanguageChange> mTextLanguage;
    engine::Ref<engine::Text> mText_Tip;
    engine::Ref<engine::ContentSizeFitter> mContentSizeFitter;
    UIFormId uiformId = UIFormId::None;
    bool showAnim = false;
};

}  // namespace qk::main
