// The in-house base of every form's logic: the form's canvas and group alpha, the notch offset, the
// listener shortcuts, the "Language" and "Orientation" notices of channel 90000 and the localisation
// of the form's marked texts (once per language).
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/core/QKEventArgs.h"
#include "framework/ui/SimpleTweenAnimation.h"
#include "framework/ui/UILocalization.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/localization/Language.h"
#include "runtime/appfw/ui/UIFormLogic.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class Slider;
class Toggle;
}  // namespace engine

namespace qk {

// The component T on the object, added when it has none.
template <class T>
T& GetOrAddComponent(engine::GameObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
}

// Main thread only. A closed instance stays with the UI component and is opened again, so the life
// cycle is one OnInit, then any number of OnOpen ... OnClose.
class UGuiFormBase : public appfw::UIFormLogic {
public:
    static constexpr int DepthFactor = 100;     // sorting-order step between neighbouring forms of a group
    static constexpr float FadeTime = 0.4f;     // seconds
    static constexpr int NotificationId = 90000;

    bool IsBangsHeight = true;  // InitForm applies the notch offset
    float mBangsHeight = 44.0f;  // canvas units

    bool IsLeave() const { return m_IsLeave; }
    // The result of the last notch query made in portrait orientation.
    bool IsIphoneXDevice() const { return m_IsIphoneXDevice; }
    // Sorting order of the form's canvas as its template has it, read at init.
    int OriginalDepth() const { return m_OriginalDepth; }
    // Current sorting order of the form's canvas; 0 before init.
    int Depth() const;
    engine::Canvas* CachedCanvas() const;
    engine::CanvasGroup* CanvasGroup() const;

    void OnInit(const std::any& userData) override;
    // Local z 0, group alpha 1, not leaving; listens on channel 90000; localises when the language
    // changed since the last run.
    void OnOpen(const std::any& userData) override;
    // Stops listening on channel 90000 first.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Key "Language": Localization(). Key "Orientation": OnOrientationChanged with the int payload.
    virtual void OnEventHandle(appfw::EventSender sender, const QKEventArgs& e);
    // Sets the marked texts when the localisation component's language differs from the last run;
    // the marked texts are gathered on the first run (inactive objects included).
    virtual void Localization();
    // Every marker under the form (inactive ones included) through ReLocalization(item).
    virtual void ReLocalization();
    // Adds the marker to the form's list when it is not there, then sets its text: the way to
    // localise texts made after the first localisation.
    virtual void ReLocalization(UILocalization& localization);

    // The canvas, group alpha and full stretch set-up of a form; then, when IsBangsHeight, the notch
    // offset of the form's rect and of its direct child "bgImage" (or else "BgImage"); then a raycaster.
    virtual void InitForm();
    // Portrait only: asks the platform whether the screen has a notch; when it has, the rect's top
    // edge moves down by mBangsHeight.
    virtual void OpeniPhoneX(engine::RectTransform& rect);
    // When the last query found a notch, the rect's top edge moves back up by mBangsHeight.
    virtual void SetiPhoneXBg(engine::RectTransform& rect);
    static bool IsPortrait();

    // The control on the child at `path`: its click (value change) gets the callback. A child without
    // the control gets one (a button without transition) when isAutoAdd. A missing child, or one
    // without the control and not isAutoAdd, is logged as an error and answers null.
    engine::Button* AddButtonListener(std::string_view path, std::function<void()> callBack, bool isAutoAdd = false);
    engine::Slider* AddSliderListener(std::string_view path, std::function<void(float)> callBack, bool isAutoAdd = false);
    engine::Toggle* AddToggleListener(std::string_view path, std::function<void(bool)> callBack, bool isAutoAdd = false);

    // Anchors (0,0) to (1,1), anchored position and size delta zero.
    static void StretchOverParent(engine::RectTransform& rect);

    // The opening animation a template may name; the form does not play it.
    std::shared_ptr<SimpleTweenAnimation> openAnimation;

protected:
    UGuiFormBase() = default;
    UGuiFormBase(const UGuiFormBase& other);

    // The canvas (kept in m_CachedCanvas, with override sorting, its order read into OriginalDepth),
    // the canvas group and the stretch over the parent.
    void SetUpCanvas();
    void OnDestroy() override;

    bool m_IsLeave = false;
    bool m_IsIphoneXDevice = false;
    int m_OriginalDepth = 0;
    engine::Ref<engine::Canvas> m_CachedCanvas;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::vector<engine::Ref<UILocalization>> textsLocalization;
    bool isFristLocalization = false;
    appfw::Language m_Language = appfw::Language::Unspecified;

private:
    void StopListening();

    bool m_Listening = false;
};

}  // namespace qk
