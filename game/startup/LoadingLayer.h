// The start-up loading layer: the full-screen cover of the start-up scene with its progress bar. It
// fills to 99% over about 2.5 s while the start-up runs, enters the game when loading has finished
// (the home screen, or the first guided battle), and shows 100% and hides once the first screen is up.
#pragma once

#include <string>

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace qk::main {

// A component of the start-up scene; main thread only. Listens to the start-up resource event while it
// is enabled. The game is entered once, however many reports ask for it.
class LoadingLayer : public engine::Behaviour<LoadingLayer> {
public:
    static constexpr int CanvasSortingOrder = 70000;  // over every form group (group x 10000, six groups)
    static constexpr float HideDelaySeconds = 0.1f;  // real time from 100% to hidden

    bool allowEnter = false;   // a verified real-name report may enter the game too
    // Whether a start past the tutorial enters the home screen; the command line's looking runs
    // (--battle, --open-form) clear it, since they show a screen of their own.
    bool EntersHomeScreen = true;
    // Clears EntersHomeScreen on every loading layer below `root` (the start-up scene).
    static void KeepHomeScreenClosed(const engine::GameObject& root);

    bool mCountDown = false;   // the bar is filling
    float mTargetTime = 3.0f;  // seconds of the fill
    float mCurrTime = 0.5f;    // seconds counted

    // The bar's value (0..1) and its text.
    float Progress() const;
    bool HasEnteredGame() const { return m_Entered; }

    // ReferenceFields and "allowEnter".
    void ReadFields(engine::TemplateFields& fields);

    void OnBtnShowAgeClick();
    void OnBtnCloseClick();
    // A verified player with allowEnter set enters the game; otherwise the hint shows and the platform is
    // asked for its real-name page.
    void OnBtnLoginClick();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Subscribes to the start-up resource event once, when the registry has an event component.
    void Listen();
    void OnEventHandle(const appfw::GameEventArgs& e);
    void OnRealName();
    void EnterGame();
    void SetBar(float value);
    // The image of the child "ImageBg" shows the scrolling background's copy of its material, its
    // detail texture scaled to the layer.
    void StartRollingBackground();
    static void PlayClickSound();

    engine::Ref<engine::GameObject> mLoadingTip;
    engine::Ref<engine::Button> mButton_Age;
    engine::Ref<engine::GameObject> mAgeNode;
    engine::Ref<engine::Text> mText_Age;
    engine::Ref<engine::Button> mButton_Close;
    engine::Ref<engine::Button> mButton_Login;
    engine::Ref<engine::GameObject> mRealNameTip;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::Text> Text_Slider;

    appfw::EventComponent* m_Events = nullptr;
    appfw::EventToken m_Token = 0;
    bool m_Entered = false;
    float m_HideAtRealTime = -1.0f;  // unscaled time at which the layer hides; below 0: not asked

public:
    // Paths in the layer.
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"loadingTip", &LoadingLayer::mLoadingTip},
        engine::ReferenceField{"buttonAge", &LoadingLayer::mButton_Age},
        engine::ReferenceField{"ageNode", &LoadingLayer::mAgeNode},
        engine::ReferenceField{"textAge", &LoadingLayer::mText_Age},
        engine::ReferenceField{"buttonClose", &LoadingLayer::mButton_Close},
        engine::ReferenceField{"buttonLogin", &LoadingLayer::mButton_Login},
        engine::ReferenceField{"realNameTip", &LoadingLayer::mRealNameTip},
        engine::ReferenceField{"slider", &LoadingLayer::Slider},
        engine::ReferenceField{"textSlider", &LoadingLayer::Text_Slider}};
};

}  // namespace qk::main
