// The game form base: set-up at init, the open and close log lines, the mask fades, the depth pass over
// the form's canvases and renderers, and the closes.
#include "game/ui/UGuiForm.h"

#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormAssets.h"
#include "runtime/appfw/ui/UIGroup.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/events/GraphicRaycaster.h"
#include "runtime/tween/UITweens.h"

namespace qk::main {
namespace {

// Writes nothing while the id is unknown. With id 12 and a row whose layout is "Foo", an open logs
// "form 12 Foo opened".
void LogFormLine(const std::optional<int>& formId, std::string_view what) {
    if (!formId) return;
    static std::string line;  // main thread only; keeps its storage, so that opening a form in play allocates nothing
    // Looked up again for each line rather than kept, because the id outlives any single open and
    // the table may not be there every time.
    const QKUIFormInfo* row = UIExtension::GetUIFormInfo(*formId);
    line.assign("form ").append(std::to_string(*formId)).append(" ");
    if (row) {
        line.append(UIFormAssets::Of(*row).layout);
    } else {
        // An id without a row still gets a line, with the id's name in place of the layout.
        line.append(UIFormIdName(*formId));
    }
    line.append(" ").append(what);
    engine::Log::Info(line);
}

}  // namespace

engine::Image* UGuiForm::BgMask() const { return mBgMask.Get(); }

void UGuiForm::OnInit(const std::any& userData) {
    UGuiFormBase::OnInit(userData);
    SetUpCanvas();
    // Find may return a deeper descendant, so the parent is compared as well: only a direct child
    // counts as the mask. Without one, mBgMask stays empty and both fades do nothing.
    if (engine::Transform* mask = transform().Find("BgMask"); mask && mask->Parent() == &transform())
        mBgMask = mask->gameObject().GetComponent<engine::Image>();
    GetOrAddComponent<engine::GraphicRaycaster>(gameObject());
}

void UGuiForm::OnOpen(const std::any& userData) {
    UGuiFormBase::OnOpen(userData);
    // Finding the id walks the table's rows, so it is done only while none is known. A form that
    // matched no row tries again at its next open.
    if (!m_FormId) m_FormId = UIExtension::FindUIFormId(UIFormAssetName());
    LogFormLine(m_FormId, "opened");
    ShowMask();
}

void UGuiForm::OnClose(bool isShutdown, const std::any& userData) {
    // Subscriptions go before anything else, so that no handler of this form runs while the rest
    // of the close is under way.
    m_Subscriptions.Clear();
    // First, so that a pop-up the closing form opens next may take the "Third" slot.
    if (GetUIGroup() && GetUIGroup()->Name() == UIExtension::ThirdGroup)
        UIExtension::ShowNextForm(GameEntryBase::UI, Name());
    UGuiFormBase::OnClose(isShutdown, userData);
    LogFormLine(m_FormId, "closed");
    // Leaves the mask heading for opaque, the state from which ShowMask clears it if this instance
    // is opened again.
    CloseMask();
}

void UGuiForm::ShowMask() {
    if (engine::Image* mask = mBgMask.Get())
        tween::ColorTo(*mask, {0.0f, 0.0f, 0.0f, 0.0f}, MaskFadeSeconds).SetClock(tween::TweenClock::Real).Replace();
}

void UGuiForm::CloseMask() {
    if (engine::Image* mask = mBgMask.Get())
        tween::ColorTo(*mask, {0.0f, 0.0f, 0.0f, 1.0f}, MaskFadeSeconds).SetClock(tween::TweenClock::Real).Replace();
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Read before the base call, so that the shift is measured from the depth the form had when
    // the change arrived.
    const int old = Depth();
    UGuiFormBase::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // With an original depth of 5, group depth 2, depth in group 3 and a DepthFactor of 100, the
    // new depth is 20305. If the old one was 20105, delta is 200, and a child canvas at 20107
    // moves to 20307, still 2 above the form.
    const int delta = OriginalDepth() + uiGroupDepth * 10000 + depthInUIGroup * DepthFactor - old;
    if (delta == 0) return;
    std::vector<engine::Canvas*> canvases;
    gameObject().GetComponentsInChildren(true, canvases);
    // Shifting by the difference, instead of assigning a value, is what preserves the offsets
    // between the parts of the form.
    for (engine::Canvas* canvas : canvases) canvas->SetSortingOrder(canvas->SortingOrder() + delta);
    std::vector<engine::Renderer*> renderers;
    gameObject().GetComponentsInChildren(true, renderers);
    for (engine::Renderer* renderer : renderers) renderer->SetSortingOrder(renderer->SortingOrder() + delta);
}

void UGuiForm::Close(bool ignoreFade) {
    m_IsLeave = true;
    // Stopped on both paths, so a timed close started earlier can't fire after this one.
    StopAllSequences();
    if (ignoreFade) {
        UIExtension::CloseUIForm(GameEntryBase::UI, *this);
    } else {
        WaitClose(1.0f, nullptr);
    }
}

void UGuiForm::WaitClose(float waitTime, std::function<void()> action) {
    // Replaces an earlier wait instead of adding to it: the action of a timed close that was still
    // pending never runs.
    StopAllSequences();
    if (waitTime <= 0.0f) {
        UIExtension::CloseUIForm(GameEntryBase::UI, *this);
        return;
    }
    StartSequence(CloseWait(waitTime, std::move(action)));
}

// The action is taken by value, so the coroutine's frame owns it for the whole wait, after
// WaitClose has returned.
engine::Sequence UGuiForm::CloseWait(float waitTime, std::function<void()> action) {
    co_await engine::WaitSeconds(waitTime);
    // Runs before the close. If the action has closed the form itself, the call below finds it no
    // longer open, logs a warning and does nothing more.
    if (action) action();
    UIExtension::CloseUIForm(GameEntryBase::UI, *this);
}

// Does nothing to the form despite its likeness to CloseWait. The caller has to start the returned
// sequence, as WaitClose does with its own.
engine::Sequence UGuiForm::OpenWait(float waitTime, std::function<void()> action) {
    co_await engine::WaitSeconds(waitTime);
    if (action) action();
}

void UGuiForm::SetPhoneX(engine::RectTransform* rect, std::string_view tName) {
    engine::RectTransform& target = rect ? *rect : GetOrAddComponent<engine::RectTransform>(gameObject());
    // The stretch comes first and the notch offset is applied to the stretched rect.
    StretchOverParent(target);
    OpeniPhoneX(target);
    if (tName.empty()) return;
    // As with the mask, only a direct child is accepted; a deeper one of the same name is passed
    // over silently.
    if (engine::Transform* child = target.transform().Find(tName); child && child->Parent() == &target.transform())
        SetiPhoneXBg(GetOrAddComponent<engine::RectTransform>(child->gameObject()));
}

}  // namespace qk::main
