// The wardrobe's life cycle, its showcase snake and the close that runs once.
#include "game/wardrobe_ui/WardrobeForm.h"

#include <string>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "framework/ui/RollingBgService.h"
#include "game/battle/ShowcaseSnake.h"
#include "game/data/ConstantNotification.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/progression/PropService.h"
#include "game/progression/RedDotDao.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe_ui/CultivateForm.h"
#include "game/wardrobe_ui/CustomizeForm.h"
#include "game/wardrobe_ui/FaceForm.h"
#include "game/wardrobe_ui/SkinForm.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/RawImage.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
// Runs the wardrobe from opening to close. OnInit finds the parts and builds the tabs and nodes;
// OnOpen subscribes to the notices, shows the snake and its picture, and forces the first page
// through RefreshFormByPage, which tab taps use as well. The form's own Close starts an animation
// and a timer that ends in FinishClose, whereas OnClose does the teardown whoever asked for the
// close. m_Page, m_Closing and m_CloseTimer tie these steps together and are reset there for the
// next opening.
constexpr const char* Owner = "WardrobeForm";
constexpr const char* CloseParameter = "Close";
constexpr int Coins = 11001;

template <class Node, class... Args>
std::unique_ptr<Node> MakeNode(const engine::Transform& root, const char* path, Args&... args) {
    // A path that is not found yields a null node object instead of a failure, which is why the
    // node members are tested before use.
    engine::Transform* node = FormParts::Find<engine::Transform>(root, Owner, path);
    return node ? std::make_unique<Node>(*node, args...) : nullptr;
}

}  // namespace

void WardrobeForm::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

void WardrobeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    FormParts::UseRollingBackground(root, Owner, "BgImage");
    mSnakeNode = FormParts::Find<engine::Transform>(root, Owner, "Contain/PanelNode/SnakeNode");
    mSnakeRendererTextrue = FormParts::Find<engine::RawImage>(root, Owner, "Contain/PanelNode/SnakeNode/SnakeRenderTexture");
    TagArray.clear();
    if (engine::Transform* tags = FormParts::Find<engine::Transform>(root, Owner, "Contain/TagNode")) {
        // A tab's position under its parent is its page number, so the order of the children in
        // the template decides which page a tap opens.
        for (int i = 0; i < tags->ChildCount(); ++i)
            TagArray.push_back(std::make_unique<WardrobeTagItem>(tags->GetChild(i), i, [this](int index) { OnNodeBtnClick(index); }));
    }
    GoldText = FormParts::Find<engine::Text>(root, Owner, "Contain/GoldNode/Text_Gold");
    FormParts::OnClick(root, Owner, "Contain/GoldNode/GoldAddBtn", [this] { OnAddBtnClick(); });
    FormParts::OnClick(root, Owner, "Contain/CloseBtn", [this] { OnCloseBtnClick(); });
    mPartNode = MakeNode<StaticFaceNode>(root, "Contain/PanelNode/PartNode");
    mReactionNode = MakeNode<ReactionNode>(root, "Contain/PanelNode/ReactionNode");
    mReactionGroupNode = MakeNode<ReactionGroupNode>(root, "Contain/PanelNode/ReactionGroupNode", static_cast<engine::Component&>(*this));
}

void WardrobeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Closing = false;
    Subscriptions().Subscribe<WardrobeForm>(WardrobeBackEventArgs::EventId, *this, &WardrobeForm::OnWardrobeBack);
    Subscriptions().AddNotification<WardrobeForm>(Notice::EventId_WardrobeForm, *this, &WardrobeForm::OnEvent);
    Subscriptions().AddNotification<WardrobeForm>(Notice::EventId_Home, *this, &WardrobeForm::OnEvent);
    Subscriptions().AddNotification<WardrobeForm>(Notice::EventId_Goods, *this, &WardrobeForm::OnEvent);
    ShowModelSnake();
    m_Picture.Show(mSnakeRendererTextrue.Get());
    // A page asked for by the opener (a boxed page index); otherwise the skins. Forced: before the first
    // opening the page index is 0, which would otherwise read as the customise page showing already.
    const int* page = std::any_cast<int>(&userData);
    // Pages 0 to 4 are accepted. A boxed 5, a negative number or data that is not an int falls
    // back to page 2.
    const bool asked = page && *page >= 0 && *page <= ReactionGroupPage;
    RefreshFormByPage(asked ? *page : m_DefaultPage, true);
    // Told to the snake as a tab tap would (it starts its emotes on the reactions' page), once it is
    // shown: it loads over a few frames and hears nothing before.
    m_PageForSnake = asked ? *page : -1;
    RefreshGoldText();
    RedDotDao::Instance().RefreshSkinRedNum(0);
}

void WardrobeForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // Closed by id from elsewhere: the animated close that was under way does not run any more.
    CancelCloseTimer();
    // Cleared here as well as on opening, because a close by id can arrive while the animated
    // close is still pending.
    m_Closing = false;
    HideModelSnake();
    m_PageForSnake = -1;
    m_Picture.Hide();
    if (SkinForm* page = mSkinItem.Get()) page->CloseForm();
    if (CustomizeForm* page = mCustomizeItem.Get()) page->CloseForm();
    if (CultivateForm* page = mCultivateItem.Get()) page->CloseForm();
    if (FaceForm* page = mFaceItem.Get()) page->CloseForm();
    if (mReactionGroupNode) mReactionGroupNode->CloseForm();
    // No tab has the index -1, so after a close no page counts as the one already showing.
    m_Page = -1;
}

void WardrobeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    RollingBgService::Instance().Update(elapseSeconds);
    // The page is held back until the snake is shown. The exchange empties the field before Push
    // is entered, so the notice goes out once per opening even if a listener causes another
    // update.
    if (m_PageForSnake >= 0 && ShowcaseSnake::IsShown(modelSnakeId)) {
        QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::ChangeTag, std::exchange(m_PageForSnake, -1));
    }
}

void WardrobeForm::Close(bool ignoreFade) {
    // From the first call until OnClose clears the flag, further requests are dropped; otherwise
    // two taps would start two timers and send the closing notices twice.
    if (m_Closing) return;
    m_Closing = true;
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetBool(CloseParameter, true);
    timer::TimerScheduler* scheduler = GameEntryBase::Timer;
    // Without a scheduler nothing could end the wait, so the form closes at once instead of
    // staying open with m_Closing set.
    if (!scheduler) {
        FinishClose(ignoreFade);
        return;
    }
    m_CloseTimer = scheduler->Once(CloseSeconds, [this, ignoreFade] { FinishClose(ignoreFade); },
                                   timer::TimerClock::Game, *this);
}

void WardrobeForm::FinishClose(bool ignoreFade) {
    // The handle is dropped first: if the base close leads to OnClose, CancelCloseTimer then finds
    // no valid handle and does not try to cancel the timer that is just firing.
    m_CloseTimer = {};
    UGuiForm::Close(ignoreFade);
    // Refreshed ahead of the two notices, so that listeners reading the show data get the
    // refreshed state.
    SkinService::Instance().RefreshShowData();
    QKNotification::Push(this, Notice::EventId_Home, Notice::HomeUIShow);
    QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::SelectSkin);
}

void WardrobeForm::CancelCloseTimer() {
    if (timer::TimerScheduler* scheduler = GameEntryBase::Timer; scheduler && m_CloseTimer.IsValid())
        scheduler->Cancel(m_CloseTimer);
    // The handle is emptied even when there was nothing to cancel, so calling this again is
    // harmless.
    m_CloseTimer = {};
}

// The returned id is kept because OnUpdate asks with it whether the snake is shown yet, and
// HideModelSnake needs it to hide the same snake.
void WardrobeForm::ShowModelSnake() { modelSnakeId = ShowcaseSnake::Show(0); }

void WardrobeForm::HideModelSnake() { ShowcaseSnake::Hide(modelSnakeId); }

bool WardrobeForm::HasOwnFace(int skinId) { return skinId >= 42 && skinId <= 45; }

void WardrobeForm::RefreshFormByPage(int page, bool init) {
    if (page == m_Page && !init) return;
    // The refusal comes before m_Page is assigned, so the tabs and pages stay as they were. With
    // skin 43 worn and page 2 showing, a tap on tab 3 gives the tip and page 2 remains.
    if (page == FacePage && HasOwnFace(SkinService::Instance().SnakeSkinData().mSkinId)) {
        UIManager::ShowTip(MsgDialogData(OwnFaceTip, "", 2.0f));
        return;
    }
    m_Page = page;
    for (const std::unique_ptr<WardrobeTagItem>& tag : TagArray) tag->SetSelected(tag->Index == m_Page);
    // The four page components receive the page number itself, whether or not it is theirs, while
    // the nodes below get a plain shown or hidden flag.
    if (SkinForm* form = mSkinItem.Get()) form->ShowForm(m_Page);
    if (CustomizeForm* form = mCustomizeItem.Get()) form->ShowForm(m_Page);
    if (CultivateForm* form = mCultivateItem.Get()) form->ShowForm(m_Page);
    if (FaceForm* form = mFaceItem.Get()) form->ShowForm(m_Page);
    // Needs both the configuration value and page 3. Any other page passes false, which also
    // resets an unpaid face-part preview.
    if (mPartNode) mPartNode->SetActive(StaticFaceNode::TakesFaceTab() && m_Page == FacePage);
    if (mReactionGroupNode) mReactionGroupNode->SetActive(m_Page == ReactionGroupPage);
}

void WardrobeForm::RefreshGoldText() {
    FormParts::ShowCoins(GoldText.Get(), mBignum, PropService::Instance().GetCount(Coins));
}

void WardrobeForm::OnNodeBtnClick(int index) {
    FormParts::PlaySound(FormParts::PressSound);
    RefreshFormByPage(index, false);
}

void WardrobeForm::OnAddBtnClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // With a scheduler, Close only starts the 0.5 s animation, so the shop is requested while the
    // wardrobe is still closing.
    Close(true);
    UIManager::ShowShop();
}

void WardrobeForm::OnCloseBtnClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    Close(true);
}

void WardrobeForm::OnWardrobeBack(appfw::EventSender, const appfw::GameEventArgs&) {
    QKDebug::Log("OnWardrobeBackEvent", "FFCC00");
    // Takes the same path as the close button, so a back event during a running close is ignored.
    Close(true);
}

}  // namespace qk::main
