// The base of every game form: full-screen stretch, the fading background mask "BgMask", the drawing
// order of everything inside the form, closing (at once, or after a wait) and the notch helper.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "framework/ui/UGuiFormBase.h"
#include "game/ui/FormSubscriptions.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Sequence.h"

namespace engine {
class Image;
}

namespace qk::main {

// Registered as "UGuiForm" for templates whose form needs no logic of its own; every game form derives
// through engine::Behaviour<Self, UGuiForm>. Main thread only.
//
// Drawing order: the form's canvas sorts at group depth x 10000 + depth in the group x 100 + the order
// its template gives it; every canvas and renderer inside keeps its template offset from the form's
// canvas. Effects shown over a form read Depth() and add to it.
class UGuiForm : public engine::Behaviour<UGuiForm, UGuiFormBase> {
public:
    static constexpr float MaskFadeSeconds = 0.5f;  // real time

    // The form's id in the UI form table; none until the first open (or when no row names its template).
    std::optional<int> FormId() const { return m_FormId; }
    engine::Image* BgMask() const;

    // Canvas with override sorting (its template order kept as OriginalDepth), group alpha, stretch,
    // the "BgMask" child's image, a raycaster.
    void OnInit(const std::any& userData) override;
    // Logs "form <id> <asset> opened"; the mask clears.
    void OnOpen(const std::any& userData) override;
    // Takes the form's subscriptions back; logs "form <id> <asset> closed"; a form of the "Third" group
    // frees the slot; the mask turns opaque.
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    // Stops the form's step sequences (a pending timed close among them); with ignoreFade the form
    // closes now, else one second of game time later.
    virtual void Close(bool ignoreFade);
    // Stops the step sequences; waitTime <= 0 closes now (without the action), else the action runs
    // and the form closes after waitTime seconds of game time.
    void WaitClose(float waitTime, std::function<void()> action);
    engine::Sequence CloseWait(float waitTime, std::function<void()> action);
    engine::Sequence OpenWait(float waitTime, std::function<void()> action);
    // Keeps a form clear of a notch: `rect` (the form's own when null) is stretched and offset, and its
    // direct child named `tName` (when given and present) reaches back up.
    void SetPhoneX(engine::RectTransform* rect, std::string_view tName);

protected:
    // Taken back at the start of OnClose, and when the form goes.
    FormSubscriptions& Subscriptions() { return m_Subscriptions; }

    engine::Ref<engine::Image> mBgMask;

private:
    void ShowMask();
    void CloseMask();

    std::optional<int> m_FormId;
    FormSubscriptions m_Subscriptions;
};

}  // namespace qk::main
