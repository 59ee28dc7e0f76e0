// Opening, closing, finding and testing forms by form id (the UI form table's row names the template
// and the group), the "Third" group's one-form-at-a-time rule, the awaitable open, group counts and the
// small easing step sequences of the forms.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/FrameworkComponents.h"
#include "game/data/tables/QKUIFormInfo.h"
#include "game/ui/UIFormId.h"
#include "game/ui/UIFormTask.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Sequence.h"

namespace appfw {
class UIFormLogic;
}
namespace engine {
class CanvasGroup;
class Slider;
}  // namespace engine

namespace qk::main {

class UGuiForm;

// Main thread only; the state (the "Third" slot, the awaited open) is shared by every caller and lives
// until the process state is reset. Every operation takes the UI component (GameEntryBase::UI at the
// call sites) and answers false, none or 0 without it.
class UIExtension {
public:
    static constexpr std::string_view SecondGroup = "Second";
    static constexpr std::string_view ThirdGroup = "Third";

    // The serial id of the opening, or none when the open is refused: no table row (a warning naming the
    // id), a "Third" form while another one shows, a form that is open or loading already and not
    // multi-instance (its user data is not delivered), or a template that is not among the assets (a
    // warning naming the form). A template that then fails to load ends in the UI component's
    // open-failure event, which also frees the "Third" slot.
    static std::optional<int> OpenUIForm(appfw::UIComponent* uiComponent, int uiFormId, std::any userData);
    static std::optional<int> OpenUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::any userData) {
        return OpenUIForm(uiComponent, static_cast<int>(uiFormId), std::move(userData));
    }
    // Whether a form with the template of that id's row is open (in the named group, or in any when the
    // name is empty); false without the table, the row or the group.
    static bool HasUIForm(appfw::UIComponent* uiComponent, int uiFormId, std::string_view uiGroupName = {});
    static bool HasUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::string_view uiGroupName = {}) {
        return HasUIForm(uiComponent, static_cast<int>(uiFormId), uiGroupName);
    }
    static bool IsLoadingUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId);
    // The open form of that id (topmost; in the named group when one is named); null otherwise.
    static UGuiForm* GetUIForm(appfw::UIComponent* uiComponent, int uiFormId, std::string_view uiGroupName = {});
    static UGuiForm* GetUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::string_view uiGroupName = {}) {
        return GetUIForm(uiComponent, static_cast<int>(uiFormId), uiGroupName);
    }
    // Every open instance, top first; a missing row logs a warning and answers none.
    static std::vector<appfw::UIFormLogic*> GetUIForms(appfw::UIComponent* uiComponent, UIFormId uiFormId);
    // The row of the id; null without the table or the row.
    static const QKUIFormInfo* GetUIFormInfo(int uiFormId);
    // The template path of the id's row; none without the table or the row.
    static std::optional<std::string> GetUIFormAsset(int uiFormId);
    // Whether the id has a row and its template is among the assets (without loading it).
    static bool HasUIFormTemplate(UIFormId uiFormId);
    // The id whose row names that template path; none when no row does.
    static std::optional<int> FindUIFormId(std::string_view uiFormAssetName);
    // The layout an id's row opens: the row's own, unless the layout choice names another one for that
    // id (the event-period home screen in place of form 100). A chosen name must be a plain name of
    // letters, digits and underscores, looked up in the row's module; any other is logged and ignored.
    using LayoutChoice = std::function<std::string(int uiFormId)>;
    static void SetLayoutChoice(LayoutChoice choice);
    static std::string GetUIFormLayout(const QKUIFormInfo& row);

    // Closes the open form of that id; a warning when none is open (a form still loading goes on loading).
    static void CloseUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId);
    // Closes that instance; a form that is no longer open is a logged no-op. A "Third" form's close frees
    // the slot (its own close does, so a close-all frees it too).
    static void CloseUIForm(appfw::UIComponent* uiComponent, UGuiForm& form);
    // Frees the "Third" slot (a refused "Third" request is dropped, not kept for later).
    static void ShowNextForm(appfw::UIComponent* uiComponent, std::string_view assetName);
    // A form of the "Third" group is showing or loading.
    static bool IsShowForm();

    // Forms in "Second" plus forms in "Third" (a missing group counts 0).
    static int GetIUIGroup(appfw::UIComponent* uiComponent);
    // Forms in the named group; 0 for an empty name or a group that does not exist.
    static int GetIUICount(appfw::UIComponent* uiComponent, std::string_view groupName);
    // The same for a group that must exist: a named group the UI component lacks is logged as an error.
    static int GetIUIGroup(appfw::UIComponent* uiComponent, std::string_view uiGroupName);

    // Per-frame easings from the current value to the target over `duration` seconds of game time (0
    // or less: the target on the first step); they end early when the target object is gone.
    static engine::Sequence FadeToAlpha(engine::Ref<engine::CanvasGroup> canvasGroup, float alpha, float duration);
    static engine::Sequence SclaeTo(engine::Ref<engine::CanvasGroup> canvasGroup, float value, float duration);
    static engine::Sequence SmoothValue(engine::Ref<engine::Slider> slider, float value, float duration);

    // Opens like OpenUIForm and answers the open's outcome. A refused open fails at once ("not opened");
    // a new awaitable open fails a pending one ("replaced").
    static UIFormTask AwaitOpenUIForm(appfw::UIComponent* uiComponent, UIFormId uiFormId, std::any userData);
    // Subscribes to the UI component's open success and failure events (also done by every open).
    static void InitEvent(appfw::UIComponent* uiComponent);
    // Frees the "Third" slot and forgets the awaited open (failing it, "reset").
    static void Init();
};

}  // namespace qk::main
