// Mode selection's buttons, its bonus videos and its event entry.
#include "game/menus/GameSelectForm.h"

#include <utility>

#include "framework/core/GameEntryBase.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/event/ActivityService.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/RewardVideo.h"
#include "game/ui/ChildPath.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/LayoutElement.h"
#include "runtime/engine/ui/LayoutRebuilder.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

// Turns a choice on the mode screen into state that the next battle picks up. OnInit finds the
// nodes and wires the buttons once, and OnOpen then sets up the event entry at each opening. The
// mode buttons go through StartMode, which writes the mode into GameService and then calls
// OnCloseForm to open the loading form. The bonus buttons wrap the same kind of steps in a
// callback given to m_Offer, so nothing is written until the video has paid. OnOpen and OnClose
// open and close that offer in pairs.
constexpr const char* kOwner = "GameSelectForm";
constexpr std::string_view kContent = "Contain/Scroll View/Viewport/Content";

}  // namespace

// Compares the whole value, so "3" gives "15min", while "0" or "1" gives nullopt and OnOpen leaves
// the text untouched.
std::optional<std::string> GameSelectForm::EventLengthLabel(std::string_view abValue) {
    if (abValue == "2") return "10min";
    if (abValue == "3") return "15min";
    if (abValue == "4") return "20min";
    if (abValue == "5") return "25min";
    return std::nullopt;
}

void GameSelectForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    const std::string content(kContent);
    showNodeRect = FormParts::Find<engine::RectTransform>(root, kOwner, content);
    activityNode = FormParts::Find<engine::GameObject>(root, kOwner, content + "/Layout/ActivityMode");
    mTimeLabel = FormParts::Find<engine::GameObject>(root, kOwner, content + "/Layout/ActivityMode/TimeHint/Image/Text");
    mTimeText = FormParts::Find<engine::Text>(root, kOwner, content + "/Layout/ActivityMode/TimeHint/Image/Text");
    mTimeImage = FormParts::Find<engine::GameObject>(root, kOwner, content + "/Layout/ActivityMode/TimeHint/Image/Image");
    // Pairs a node path with a member function, so that one loop can wire every button. The path
    // is an owned string because most of them are joined with `content` at run time.
    struct Binding {
        std::string path;
        void (GameSelectForm::*handler)();
    };
    const Binding bindings[] = {
        {"Contain/Btn_Close", &GameSelectForm::OnBtnCloseClick},
        {content + "/Layout/EndLessMode/Button", &GameSelectForm::OnBtnEndLessModeClick},
        {content + "/Layout/TimeLimitMode/Button", &GameSelectForm::OnBtnTimeLimitModeClick},
        {content + "/Layout/SurvivalMode/Button", &GameSelectForm::OnBtnSurvivalModeClick},
        {content + "/Layout/TeamMode/Button", &GameSelectForm::OnBtnTeamModeClick},
        {content + "/Layout/SpeedMode/Button", &GameSelectForm::OnBtnSpeedModeClick},
        {content + "/Layout/ActivityMode/Button", &GameSelectForm::OnBtnActivityModeClick},
        // The layout's own: the larger start under the modes, the league's detail beside survival.
        {"Contain/BigBtn", &GameSelectForm::OnBtnBigClick},
        {content + "/Layout/SurvivalMode/DetailBtn", &GameSelectForm::OnBtnDetailClick},
    };
    // The member pointer is copied into the lambda because `bindings` is a local array that is
    // gone when OnInit returns, long before the first click.
    for (const Binding& binding : bindings)
        FormParts::OnClick(root, kOwner, binding.path, [this, handler = binding.handler] { (this->*handler)(); });
    // The row of modes is never narrower than its viewport.
    const auto* viewport = ChildPath::Find<engine::RectTransform>(root, "Contain/Scroll View");
    // The minimum width belongs to a LayoutElement on the content node itself. If the node or the
    // element is absent, the row keeps the width its layout gives it.
    auto* element = showNodeRect.Get() ? showNodeRect->gameObject().GetComponent<engine::LayoutElement>() : nullptr;
    if (viewport && element) element->SetMinWidth(viewport->GetRect().width);
}

void GameSelectForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Opened ahead of the guide check, so that the early return below still leaves an open offer
    // for OnClose to close.
    m_Offer.Open();
    if (!PlayerService::Instance().GetNoviceGuide()) {
        // Until the guide is done there is no choice: the endless battle starts and this form closes.
        OnBtnEndLessModeClick();
        // The event entry and the layout are skipped, since this form has already been asked to
        // close.
        return;
    }
    // An id above 0 means an event is running; with 0 or less the whole entry is hidden and its
    // labels are left as they are.
    const bool eventRuns = ActivityService::Instance().GetShowActivityId() > 0;
    FormParts::SetShown(activityNode, eventRuns);
    if (eventRuns) {
        const PlatformComponent* platform = PlatformComponent::Current();
        const std::string ab = platform ? platform->GetABTest() : std::string();
        // The text and the image share one place and exactly one is shown: "0" picks the image,
        // any other value the text.
        FormParts::SetShown(mTimeLabel, ab != "0");
        FormParts::SetShown(mTimeImage, ab == "0");
        // Only a mapped value replaces the wording: "4" writes "20min", while "1" shows the text
        // node with the layout's own words.
        if (const std::optional<std::string> label = EventLengthLabel(ab); label && mTimeText.Get()) mTimeText->SetText(*label);
    }
    // Showing or hiding the event entry changes the row's size. Rebuilding now applies it at once
    // instead of at the next layout pass, so the first frame is not drawn with the old
    // arrangement.
    if (engine::RectTransform* content = showNodeRect.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void GameSelectForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    UGuiForm::OnClose(isShutdown, userData);
}

// The mode must be written first: OnCloseForm opens the loading form, and the opening of that form
// is what starts the battle.
void GameSelectForm::StartMode(GameMode mode) {
    GameService::Instance().SetCurrentMode(mode);
    OnCloseForm();
}

void GameSelectForm::OnBtnEndLessModeClick() { StartMode(GameMode::Endless); }
void GameSelectForm::OnBtnTimeLimitModeClick() { StartMode(GameMode::TimeLimit); }
void GameSelectForm::OnBtnSurvivalModeClick() { StartMode(GameMode::Survival); }
void GameSelectForm::OnBtnTeamModeClick() { StartMode(GameMode::TeamMode); }
void GameSelectForm::OnBtnSpeedModeClick() { StartMode(GameMode::SpeedMode); }

// No mode check is needed before counting, unlike in OnBtnBigClick, because StartMode has just set
// the event mode.
void GameSelectForm::OnBtnActivityModeClick() {
    StartMode(GameMode::ActivityMode);
    ActivityService::Instance().AddPlayTemplateGameNums();
}

// All the bonus buttons share this one offer and placement, so `paid` has to carry everything that
// a success should do, the start of the battle included.
void GameSelectForm::ShowBonusAd(std::function<void()> paid) {
    m_Offer.ShowRewardAd(engine::Ref<engine::Component>(this), RewardVideo(AdPlacement), std::move(paid));
}

// Sets no mode, so the battle runs in whichever one GameService already holds. The score is
// written before the loading form opens; without a roster the battle still starts, but with no
// larger score.
void GameSelectForm::OnBtnBigClick() {
    ShowBonusAd([this] {
        if (FakeAIManager* roster = FakeAIManager::Instance) roster->PlayerScore = BigStartScore;
        OnCloseForm(true);
        // Only an event-mode battle counts toward the event.
        if (GameService::Instance().CurrentMode() == GameMode::ActivityMode) ActivityService::Instance().AddPlayTemplateGameNums();
    });
}

// Mode and buff are both set inside the callback, so a video that does not pay leaves the earlier
// choice unchanged. Both precede OnCloseForm, which leads to the battle.
void GameSelectForm::OnBtnTimeClick() {
    ShowBonusAd([this] {
        GameService& game = GameService::Instance();
        game.SetCurrentMode(GameMode::TimeLimit);
        game.mStartGameBuff = StartGameBuff::MoreTime;
        OnCloseForm(true);
    });
}

void GameSelectForm::OnBtnVisionClick() {
    ShowBonusAd([this] {
        GameService& game = GameService::Instance();
        game.SetCurrentMode(GameMode::SpeedMode);
        game.mStartGameBuff = StartGameBuff::BetterVision;
        OnCloseForm(true);
    });
}

// Leaves through Close(true) and not OnCloseForm: no loading form opens, so no battle starts. The
// second form id travels as user data and names the form to return to.
void GameSelectForm::OnBtnDetailClick() {
    GameService::Instance().SetCurrentMode(GameMode::Survival);
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RankForm, UIFormId::GameSelectForm);
    Close(true);
}

void GameSelectForm::OnBtnCloseClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    Close(true);
}

void GameSelectForm::OnCloseForm(bool) {
    FormParts::PlaySound(FormParts::PressSound);
    appfw::UIComponent* ui = GameEntryBase::UI;
    UIExtension::OpenUIForm(ui, UIFormId::LoadingForm, {});
    // Closes by form id and asks first whether the UI still has the form, so a start that arrives
    // when it is no longer there sends no close request.
    if (UIExtension::HasUIForm(ui, UIFormId::GameSelectForm)) UIExtension::CloseUIForm(ui, UIFormId::GameSelectForm);
}

}  // namespace qk::main
