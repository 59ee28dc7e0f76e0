// Forms by id: the table row and its template path, the open with its refusals, the "Third" slot, the
// awaited open and its events, the group counts and the easing step sequences.
#include "game/ui/UIExtension.h"

#include <algorithm>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/Singleton.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIFormAssets.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/appfw/ui/UIFormLogic.h"
#include "runtime/appfw/ui/UIGroup.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {
namespace {

// The shared state, reset with the process state: the "Third" slot, the awaited open and the
// subscriptions to the UI component's open events.
class UIExtensionState : public Singleton<UIExtensionState> {
public:
    // Fails the pending task so that its awaiter gets an answer, then unsubscribes, because both
    // handlers capture this object. If the event component is already gone there is nothing to
    // unsubscribe from.
    ~UIExtensionState() {
        if (std::optional<UIFormTask> pending = TakeAwaited()) pending->Fail("reset");
        if (appfw::EventComponent* events = m_Events.Get()) {
            events->Unsubscribe(appfw::OpenUIFormSuccessEventArgs::EventId, m_SuccessToken);
            events->Unsubscribe(appfw::OpenUIFormFailureEventArgs::EventId, m_FailureToken);
        }
    }

    // Set when OpenUIForm accepts a "Third" request, thus already while the form loads. It is
    // cleared by ShowNextForm, by a failed load in that group, by a missing template and by Init.
    bool IsShowForm = false;
    std::optional<int> s_UIFormSerialId;  // the serial id awaited by the awaitable open
    // Set and emptied together with s_UIFormSerialId. The event handlers rely on this: a matching
    // serial id means that there is a task to settle.
    std::optional<UIFormTask> s_UIFormTcs;

    // Empties the state before the caller settles the task, so that a new awaited open registered
    // in response to the outcome is not wiped out afterwards.
    std::optional<UIFormTask> TakeAwaited() {
        s_UIFormSerialId.reset();
        return std::exchange(s_UIFormTcs, std::nullopt);
    }

    // Subscribes once to the registered event component (again after it changed).
    void Listen() {
        if (m_Events) return;
        appfw::EventComponent* events = GameEntryBase::Event;
        // Nothing is recorded here, so the next open or InitEvent tries again once an event
        // component is registered.
        if (!events) return;
        m_Events = RegisteredRef(GameEntryBase::Event);
        m_SuccessToken = events->Subscribe(appfw::OpenUIFormSuccessEventArgs::EventId,
                                           [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                                               OnOpenUIFormSuccess(e);
                                           });
        m_FailureToken = events->Subscribe(appfw::OpenUIFormFailureEventArgs::EventId,
                                           [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                                               OnOpenUIFormFailure(e);
                                           });
    }

private:
    void OnOpenUIFormSuccess(const appfw::GameEventArgs& e) {
        const auto* success = appfw::EventArgsAs<appfw::OpenUIFormSuccessEventArgs>(e, "UIExtension");
        // An empty optional equals no serial id, so with nothing awaited every success event ends
        // here, as do those of opens that nobody awaits.
        if (!success || s_UIFormSerialId != success->SerialId) return;
        std::optional<UIFormTask> task = TakeAwaited();
        appfw::UIFormLogic* form = success->UIForm.Get();
        // The form may have closed before the event arrived, and its instance may even serve
        // another opening by now. Comparing serial ids keeps the awaiter from receiving that other
        // opening.
        if (form && form->SerialId() == success->SerialId) {
            task->Complete(*form);
        } else {
            task->Fail("closed before the open was reported");
        }
    }

    // A "Third" form that fails to load never closes, so its slot is freed here.
    void OnOpenUIFormFailure(const appfw::GameEventArgs& e) {
        const auto* failure = appfw::EventArgsAs<appfw::OpenUIFormFailureEventArgs>(e, "UIExtension");
        if (!failure) return;
        // Done before the serial check, because the slot has to be freed whether or not the open
        // was awaited.
        if (failure->UIGroupName == UIExtension::ThirdGroup) IsShowForm = false;
        if (s_UIFormSerialId == failure->SerialId) TakeAwaited()->Fail(failure->ErrorMessage);
    }

    RegisteredRef<appfw::EventComponent> m_Events;
    appfw::EventToken m_SuccessToken = 0;
    appfw::EventToken m_FailureToken = 0;
};

// The path a row opens now (stable: see UIFormAssets); empty when the names lead out of the asset root.
const std::string& FormAsset(const QKUIFormInfo& row) { return UIFormAssets::Of(row).path; }

// Null when the table or the row is missing; callers treat both cases alike.
const UIFormAssets::Record* FormRecord(int uiFormId) {
    const QKUIFormInfo* row = UIExtension::GetUIFormInfo(uiFormId);
    return row ? &UIFormAssets::Of(*row) : nullptr;
}

// Null means that the id has no row, which differs from a row whose path is an empty string.
const std::string* FormAsset(int uiFormId) {
    const UIFormAssets::Record* record = FormRecord(uiFormId);
    return record ? &record->path : nullptr;
}

std::string IdName(UIFormId uiFormId) { return UIFormIdName(uiFormId); }

// Eases a value from its current reading to `to`: `read`/`write` reach the target, `alive` tells
// whether it is still there.
template <class Alive, class Read, class Write>
engine::Sequence Ease(Alive alive, Read read, Write write, float to, float duration) {
    // Tested before the first read, since the target may already be gone when the sequence runs.
    if (!alive()) co_return;
    // Read once. Each step writes a value computed from this start, so changes made to the target
    // by others during the easing are overwritten on the next frame.
    const float start = read();
    float time = 0.0f;
    // A duration of 0 or less skips the loop, which also avoids the division by it, and goes
    // straight to the final write.
    while (time < duration) {
        time += engine::Time::DeltaTime();
        // Easing from 1 to 0 over 1 second with frames of 0.4 seconds writes 0.6, then 0.2. On the
        // third frame the ratio of 1.2 is clamped to 1, which gives 0 instead of overshooting to
        // -0.2.
        write(start + std::clamp(time / duration, 0.0f, 1.0f) * (to - start));
        co_await engine::NextFrame();
        // The target can be destroyed during the wait, so it is tested again before the next
        // write.
        if (!alive()) co_return;
    }
    // Ends on the exact target, free of the rounding in the interpolation above.
    write(to);
}

}  // namespace

void UIExtension::SetLayoutChoice(LayoutChoice choice) { UIFormAssets::SetLayoutChoice(std::move(choice)); }

std::string UIExtension::GetUIFormLayout(const QKUIFormInfo& row) { return UIFormAssets::Of(row).layout; }

const QKUIFormInfo* UIExtension::GetUIFormInfo(int uiFormId) {
    // Both the component and the table may be absent; either gives a null row, the same answer as
    // an unknown id.
    const appfw::DataTable<QKUIFormInfo>* table =
        GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<QKUIFormInfo>() : nullptr;
    return table ? table->GetDataRow(uiFormId) : nullptr;
}

std::optional<std::string> UIExtension::GetUIFormAsset(int uiFormId) {
    const std::string* asset = FormAsset(uiFormId);
    return asset ? std::optional<std::string>(*asset) : std::nullopt;
}

bool UIExtension::HasUIFormTemplate(UIFormId uiFormId) {
    // False for an id without a row too, so a caller can't tell that case from a missing template.
    const UIFormAssets::Record* record = FormRecord(static_cast<int>(uiFormId));
    return record && record->HasTemplate();
}

std::optional<int> UIExtension::FindUIFormId(std::string_view uiFormAssetName) {
    const appfw::DataTable<QKUIFormInfo>* table =
        GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<QKUIFormInfo>() : nullptr;
    if (!table) return std::nullopt;
    // Compares the path each row opens now, so a row whose layout was replaced by the layout
    // choice is found by the chosen template's path, not by its own. When two rows share a path,
    // the first one in the table's order wins.
    for (const QKUIFormInfo* row : table->GetAllDataRows())
        if (FormAsset(*row) == uiFormAssetName) return row->Id();
    return std::nullopt;
}

// The row is needed first, because it supplies the group and the path that the later checks use.
// The refusals for a taken slot and for a form already open or loading are silent; the others log
// a warning.
std::optional<int> UIExtension::OpenUIForm(appfw::UIComponent* uiComponent, int uiFormId, std::any userData) {
    const QKUIFormInfo* row = GetUIFormInfo(uiFormId);
    if (!row) {
        engine::Log::Warning("Can not load UI form '" + std::to_string(uiFormId) + "' from data table.");
        return std::nullopt;
    }
    if (!uiComponent) {
        engine::Log::Warning("Can not open UI form '" + UIFormIdName(uiFormId) + "': no UI component.");
        return std::nullopt;
    }
    UIExtensionState& state = UIExtensionState::Instance();
    // Must come before the open: the failure event is what frees the "Third" slot when a load
    // fails, and it has to be heard from the first open on.
    state.Listen();
    const bool third = row->UIGroupName() == ThirdGroup;
    if (third) {
        if (state.IsShowForm) return std::nullopt;
        // Taken before the component is asked to open, so that a "Third" request made from a
        // callback during the opening is refused.
        state.IsShowForm = true;
    }
    // A form record never changes, so this stays the same string through the opening's callbacks.
    const std::string& asset = FormAsset(*row);
    // A form still loading and a form already open are asked for separately, so two quick requests
    // for the same form don't give two instances.
    if (!row->AllowMultiInstance() && (uiComponent->IsLoadingUIForm(asset) || uiComponent->HasUIForm(asset)))
        return std::nullopt;
    // Many forms of the table are not built yet: asking for one is a warning, not a failed load.
    if (!HasUIFormTemplate(static_cast<UIFormId>(uiFormId))) {
        // The slot was taken above, and as no load starts, no failure event would come to free it.
        if (third) state.IsShowForm = false;
        engine::Log::Warning("Can not open UI form '" + UIFormIdName(uiFormId) + "': its template '" + asset +
                             "' is not among the assets.");
        return std::nullopt;
    }
    return uiComponent->OpenUIForm(asset, row->UIGroupName(), 0, row->PauseCoveredUIForm(), std::move(userData));
}

bool UIExtension::HasUIForm(appfw::UIComponent* uiComponent, int uiFormId, std::string_view uiGroupName) {
    const std::string* asset = FormAsset(uiFormId);
    if (!uiComponent || !asset) return false;
    // An empty group name asks the component across its groups; otherwise only the named group is
    // asked, and a group that doesn't exist answers false.
    if (uiGroupName.empty()) return uiComponent->HasUIForm(*asset);
    const appfw::UIGroup* group = uiComponent->GetUIGroup(uiGroupName);
    return group && group->HasUIForm(*asset);
}

bool UIExtension::IsLoadingUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId) {
    const std::string* asset = FormAsset(static_cast<int>(uiFormId));
    return uiComponent && asset && uiComponent->IsLoadingUIForm(*asset);
}

UGuiForm* UIExtension::GetUIForm(appfw::UIComponent* uiComponent, int uiFormId, std::string_view uiGroupName) {
    const std::string* asset = FormAsset(uiFormId);
    if (!uiComponent || !asset) return nullptr;
    appfw::UIFormLogic* form = nullptr;
    if (uiGroupName.empty()) {
        form = uiComponent->GetUIForm(*asset);
    } else if (const appfw::UIGroup* group = uiComponent->GetUIGroup(uiGroupName)) {
        form = group->GetUIForm(*asset);
    }
    // An open form whose logic does not derive from UGuiForm gives null, the same answer as no
    // open form.
    return dynamic_cast<UGuiForm*>(form);
}

std::vector<appfw::UIFormLogic*> UIExtension::GetUIForms(appfw::UIComponent* uiComponent, UIFormId uiFormId) {
    const std::string* asset = FormAsset(static_cast<int>(uiFormId));
    // Only the missing row is worth a warning; a missing UI component gives an empty list
    // silently.
    if (!asset) {
        engine::Log::Warning("Can not load UI form '" + IdName(uiFormId) + "' from data table.");
        return {};
    }
    return uiComponent ? uiComponent->GetUIForms(*asset) : std::vector<appfw::UIFormLogic*>{};
}

void UIExtension::CloseUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId) {
    // Closes the single instance that GetUIForm returns. Further instances of a multi-instance
    // form stay open.
    UGuiForm* form = GetUIForm(uiComponent, uiFormId);
    if (!form) {
        engine::Log::Warning("Can not close UI form '" + IdName(uiFormId) + "'");
        return;
    }
    CloseUIForm(uiComponent, *form);
}

void UIExtension::CloseUIForm(appfw::UIComponent* uiComponent, UGuiForm& form) {
    // A close can arrive late, for instance from a timed CloseWait whose form was closed
    // meanwhile, so the instance is checked with the component first. A missing component logs the
    // same warning.
    if (!uiComponent || !uiComponent->IsValidUIForm(engine::Ref<appfw::UIFormLogic>(&form))) {
        engine::Log::Warning("Can not close UI form '" + form.Name() + "': it is not open.");
        return;
    }
    // The form's own close frees the "Third" slot, before anything its close opens can take it.
    uiComponent->CloseUIForm(form);
}

// Opens nothing and uses neither argument: it only clears the flag. UGuiForm::OnClose calls it for
// forms of the "Third" group.
void UIExtension::ShowNextForm(appfw::UIComponent*, std::string_view) { UIExtensionState::Instance().IsShowForm = false; }

bool UIExtension::IsShowForm() { return UIExtensionState::Instance().IsShowForm; }

int UIExtension::GetIUIGroup(appfw::UIComponent* uiComponent) {
    // Two forms in "Second" and one in "Third" give 3.
    return GetIUICount(uiComponent, SecondGroup) + GetIUICount(uiComponent, ThirdGroup);
}

int UIExtension::GetIUICount(appfw::UIComponent* uiComponent, std::string_view groupName) {
    // The group is looked up only with a component and a name at hand; any gap counts as 0 forms,
    // without a log line.
    const appfw::UIGroup* group = uiComponent && !groupName.empty() ? uiComponent->GetUIGroup(groupName) : nullptr;
    return group ? group->UIFormCount() : 0;
}

int UIExtension::GetIUIGroup(appfw::UIComponent* uiComponent, std::string_view uiGroupName) {
    if (uiGroupName.empty() || !uiComponent) return 0;
    // Reached only with a component and a name, so the error always means that the group itself is
    // missing.
    if (!uiComponent->HasUIGroup(uiGroupName)) {
        engine::Log::Error("UI group '" + std::string(uiGroupName) + "' does not exist; it counts no form.");
        return 0;
    }
    return GetIUICount(uiComponent, uiGroupName);
}

engine::Sequence UIExtension::FadeToAlpha(engine::Ref<engine::CanvasGroup> canvasGroup, float alpha, float duration) {
    // The lambdas hold their own copies of the reference and are passed to Ease by value, so they
    // live in its coroutine frame after this call has returned.
    return Ease([canvasGroup] { return canvasGroup.IsValid(); }, [canvasGroup] { return canvasGroup->Alpha(); },
                [canvasGroup](float value) { canvasGroup->SetAlpha(value); }, alpha, duration);
}

engine::Sequence UIExtension::SclaeTo(engine::Ref<engine::CanvasGroup> canvasGroup, float value, float duration) {
    return Ease([canvasGroup] { return canvasGroup.IsValid(); },
                [canvasGroup] { return canvasGroup->transform().LocalScale().x; },
                [canvasGroup](float scale) { canvasGroup->transform().SetLocalScale({scale, scale, scale}); }, value,
                duration);
}

engine::Sequence UIExtension::SmoothValue(engine::Ref<engine::Slider> slider, float value, float duration) {
    // The start is the slider's value at the first read, so a new easing continues from wherever
    // the slider stands.
    return Ease([slider] { return slider.IsValid(); }, [slider] { return slider->Value(); },
                [slider](float v) { slider->SetValue(v); }, value, duration);
}

UIFormTask UIExtension::AwaitOpenUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::any userData) {
    UIExtensionState& state = UIExtensionState::Instance();
    state.Listen();
    // One open can be awaited at a time. The earlier task fails even if the new request is then
    // refused, while the form it was waiting for goes on opening.
    if (std::optional<UIFormTask> replaced = state.TakeAwaited()) replaced->Fail("replaced");
    UIFormTask task;
    const std::optional<int> serialId = OpenUIForm(uiComponent, uiFormId, std::move(userData));
    if (!serialId) {
        // Without a serial id no event could ever match, so the task is settled here and never
        // stored.
        task.Fail("not opened");
        return task;
    }
    // The serial id and the task are stored as a pair; the event handlers match the first and
    // settle the caller's task through the copy kept in the second.
    state.s_UIFormSerialId = serialId;
    state.s_UIFormTcs = task;
    return task;
}

// The argument is not used: the subscription goes to the component registered in
// GameEntryBase::Event.
void UIExtension::InitEvent(appfw::UIComponent*) { UIExtensionState::Instance().Listen(); }

void UIExtension::Init() {
    UIExtensionState& state = UIExtensionState::Instance();
    // The flag is cleared before the pending task fails, so code reacting to that failure already
    // finds the slot free. The event subscriptions are kept.
    state.IsShowForm = false;
    if (std::optional<UIFormTask> pending = state.TakeAwaited()) pending->Fail("reset");
}

}  // namespace qk::main
