// The loading layer's bar, its answers to the start-up resource event, the entry into the game and
// its buttons.
#include "game/startup/LoadingLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "framework/ui/RollingBgService.h"
#include "game/battle/GameService.h"
#include "game/data/SoundExtension.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/LoginEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {
namespace {

// Moves the bar by a timer, not by measured loading, and turns resource events and button clicks
// into the entry into the game. Start sets the timer, Update fills the bar and holds it at 99%,
// and the CloseLoading event completes it and sets the time at which Update hides the layer.
// EnterGame can be reached from the finished load, a real-name report or the login button, and
// m_Entered lets the first of them through. m_Events and m_Token describe one subscription, taken
// by Listen and given up by OnDisable.
constexpr int kClickSoundId = 201;

// A reference that yields no object is skipped, so the callers need no null test of their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

// Switches the whole game object that carries the component, not the component alone.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* target = component.Get()) target->gameObject().SetActive(active);
}

}  // namespace

// EnterGame reads the flag when the game is entered, so this has to run before that; a layer that
// has already entered is not affected.
void LoadingLayer::KeepHomeScreenClosed(const engine::GameObject& root) {
    std::vector<LoadingLayer*> layers;
    root.GetComponentsInChildren<LoadingLayer>(true, layers);
    for (LoadingLayer* layer : layers) layer->EntersHomeScreen = false;
}

void LoadingLayer::ReadFields(engine::TemplateFields& fields) {
    ReferenceFields.Read(*this, fields);
    fields.Read("allowEnter", allowEnter);
}

// Every enable listens again, so that a layer hidden and shown again still hears the start-up.
void LoadingLayer::OnEnable() { Listen(); }

void LoadingLayer::Listen() {
    // A token other than 0 means the layer is subscribed, so the calls from OnEnable and Start can
    // not add the handler twice. Without an event component the token stays 0 and a later call can
    // try again.
    if (m_Token != 0 || !GameEntryBase::Event) return;
    m_Events = GameEntryBase::Event;
    m_Token = m_Events->Subscribe(UpdateResourceEventArgs::EventId,
                                  [this](appfw::EventSender, const appfw::GameEventArgs& e) { OnEventHandle(e); });
}

void LoadingLayer::Start() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetSortingOrder(CanvasSortingOrder);
    Listen();  // the first enable may come before the game entry has registered the event component
    if (GameEntryBase::Setting && GameEntryBase::QKConfig)
        GameEntryBase::Setting->SetInt("CodeVersion", GameEntryBase::QKConfig->CodeVersion);
    SetActive(mButton_Age, false);
    SetActive(mAgeNode, false);
    // The buttons are hooked here and not in OnEnable, which runs again when the layer is shown
    // again and would add a second handler for the same click.
    if (engine::Button* button = mButton_Age.Get()) button->OnClick().Subscribe([this] { OnBtnShowAgeClick(); });
    if (engine::Button* button = mButton_Close.Get()) button->OnClick().Subscribe([this] { OnBtnCloseClick(); });
    if (engine::Button* button = mButton_Login.Get()) button->OnClick().Subscribe([this] { OnBtnLoginClick(); });
    mCountDown = true;
    mTargetTime = 3.0f;
    // The bar shows 10% until the first Update, then follows the timer: with a frame of 0.0167 s
    // it jumps to 0.5167 / 3.0, about 17%.
    mCurrTime = 0.5f;
    SetBar(0.1f);
    StartRollingBackground();
    if (PlatformComponent* platform = PlatformComponent::Current()) {
        platform->SendUDataEvent("CreateRole");
        platform->SendUDataEvent("LoginRole");
    }
}

void LoadingLayer::StartRollingBackground() {
    engine::Transform* child = transform().Find("ImageBg");
    // A missing child and a child without an image both end as null. That costs the scrolling
    // alone; the bar and the events go on.
    engine::Image* image = child ? child->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!image) {
        QKDebug::Error("LoadingLayer: no image at 'ImageBg'; the background does not scroll.");
        return;
    }
    RollingBgService& background = RollingBgService::Instance();
    image->SetMaterial(background.SetBGMaterial(image->GetMaterial().get()));
    if (const auto* rect = GetComponent<engine::RectTransform>()) {
        const engine::Rect size = rect->GetRect();
        background.SetScale(size.width, size.height);
    }
}

void LoadingLayer::Update() {
    RollingBgService::Instance().Update(engine::Time::DeltaTime());
    // Compared in unscaled time, so that a slowed or stopped game clock does not hold the layer on
    // screen.
    if (m_HideAtRealTime >= 0.0f && engine::Time::UnscaledTime() >= m_HideAtRealTime) {
        // Cleared so that a layer shown again does not hide itself at its next update.
        m_HideAtRealTime = -1.0f;
        gameObject().SetActive(false);
        return;
    }
    if (!mCountDown) return;
    mCurrTime += engine::Time::DeltaTime();
    // At the target the ratio is 1, which the limit below turns into 0.99; the last percent is
    // left to CloseLoading.
    if (mCurrTime >= mTargetTime) {
        mCurrTime = mTargetTime;
        mCountDown = false;
    }
    SetBar(std::min(mCurrTime / mTargetTime, 0.99f));
}

void LoadingLayer::OnDisable() {
    // Uses the component kept by Listen, since the token belongs to it. Clearing both members
    // afterwards is what lets the next enable subscribe again.
    if (m_Events && m_Token) m_Events->Unsubscribe(UpdateResourceEventArgs::EventId, m_Token);
    m_Events = nullptr;
    m_Token = 0;
}

float LoadingLayer::Progress() const {
    const engine::Slider* slider = Slider.Get();
    return slider ? slider->Value() : 0.0f;
}

void LoadingLayer::SetBar(float value) {
    if (engine::Slider* slider = Slider.Get()) slider->SetValue(value);
    // The cast drops the fraction, so 0.172 reads "17%".
    if (engine::Text* text = Text_Slider.Get()) text->SetText(std::to_string(static_cast<int>(value * 100.0f)) + "%");
}

void LoadingLayer::OnEventHandle(const appfw::GameEventArgs& e) {
    const auto* resource = appfw::EventArgsAs<UpdateResourceEventArgs>(e, "LoadingLayer");
    if (!resource) return;
    if (resource->EventType == UpdateResourceEventType::LoadResourceFinish) {
        EnterGame();
    } else if (resource->EventType == UpdateResourceEventType::CloseLoading) {
        // The timer has to stop here, or the next Update would pull the bar back to 99% or less.
        mCountDown = false;
        mCurrTime = mTargetTime;
        SetBar(1.0f);
        m_HideAtRealTime = engine::Time::UnscaledTime() + HideDelaySeconds;
    } else if (resource->EventType == UpdateResourceEventType::RealName) {
        OnRealName();
    }
}

void LoadingLayer::OnRealName() {
    const PlatformComponent* platform = PlatformComponent::Current();
    // A missing platform component counts as not verified, and such a report leaves the layer as
    // it is.
    const bool verified = platform && platform->mIsRealName;
    QKDebug::Log(std::string("Tembuk>>> 接收到玩家实名回调,mIsRealName:") + (verified ? "True" : "False") +
                 "，是否允许进入游戏：" + (allowEnter ? "True" : "False"));
    if (!verified) return;
    if (allowEnter) {
        QKDebug::Log("Tembuk>>> 资源已经初始化，开始进入游戏");
        EnterGame();
    }
    // Reached whether or not the game was entered: a verified player needs neither the login
    // button nor the hint, and without allowEnter waits with the loading tip.
    SetActive(mLoadingTip, true);
    SetActive(mButton_Login, false);
    SetActive(mRealNameTip, false);
}

// The first start (tutorial not done) goes straight into an endless battle behind the loading screen;
// every later start opens the home screen.
void LoadingLayer::EnterGame() {
    if (m_Entered) return;
    // Set before any form is opened, so a report that arrives meanwhile is turned away. It stays
    // set when a form can not open, so there is no second attempt.
    m_Entered = true;
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->SendUDataEvent("Load");
    // True stands for a finished tutorial, which is why this branch leads to the home screen.
    if (PlayerService::Instance().userData.isNoviceGuide) {
        if (!EntersHomeScreen) return;
        if (!UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::HomeForm, LoginEventType::LoginIn))
            engine::Log::Info("LoadingLayer: loading has finished; the home screen can not open, so the start-up ends here.");
        return;
    }
    // Has to come before the StartGame event: ProcedureMain starts whichever mode GameService
    // holds when it handles that event.
    GameService::Instance().SetCurrentMode(GameMode::Endless);
    if (!UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::LoadingForm, 1)) {
        engine::Log::Info("LoadingLayer: loading has finished; the battle loading screen can not open, so the start-up "
                          "ends here.");
        return;
    }
    // The battle is asked for after its loading screen has opened, so that the screen covers the
    // start of the mode.
    if (m_Events) m_Events->Fire(this, GameStateChangeEventArgs::Create(GameState::StartGame));
}

void LoadingLayer::PlayClickSound() {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, kClickSoundId);
}

void LoadingLayer::OnBtnShowAgeClick() {
    PlayClickSound();
    SetActive(mAgeNode, true);
    const PlatformComponent* platform = PlatformComponent::Current();
    // Without tips from the platform the text already in the layer stays.
    if (platform && !platform->mAgeTips.empty())
        if (engine::Text* text = mText_Age.Get()) text->SetText(platform->mAgeTips);
}

void LoadingLayer::OnBtnCloseClick() {
    PlayClickSound();
    SetActive(mAgeNode, false);
}

void LoadingLayer::OnBtnLoginClick() {
    PlayClickSound();
    PlatformComponent* platform = PlatformComponent::Current();
    if (platform && platform->mIsRealName && allowEnter) {
        QKDebug::Log("Tembuk>>> 玩家已经实名，进入游戏,播放开屏广告");
        EnterGame();
        return;
    }
    QKDebug::Log("Tembuk>>> 玩家尚未实名，不进入游戏,调用实名页面");
    SetActive(mRealNameTip, true);
    // Without a platform component the hint still shows but no page is asked for. A later RealName
    // event can take the player on through OnRealName.
    if (platform) platform->CustomActions().CustomMethod(platform->Platform(), "RealName", "");
}

}  // namespace qk::main
