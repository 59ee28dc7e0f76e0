// The form base's life cycle, its localisation pass, the notch offsets and the listener shortcuts.
#include "framework/ui/UGuiFormBase.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "framework/platform/PlatformComponentBase.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/events/GraphicRaycaster.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/engine/ui/widgets/Toggle.h"

namespace qk {
namespace {

// Takes a form from set-up to destruction and keeps its marked texts in step with the current
// language. OnInit, OnOpen and the "Language" notice all lead to Localization(), which returns
// early when m_Language already matches, so overlapping calls cost little. OnOpen registers the
// notification handler; OnClose and OnDestroy both remove it through StopListening, with
// m_Listening making the second removal a no-op. InitForm has a fixed order: canvas and stretch,
// then the notch query, then the background that depends on its answer. The listener shortcuts
// share the look-up helpers above them, which log a failure and return null.
appfw::Language CurrentLanguage() {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetLanguage() : appfw::Language::Unspecified;
}

// The control T on the child, added when asked; null (logged) otherwise.
template <class T>
T* ControlOn(engine::Transform* child, std::string_view path, bool isAutoAdd, std::string_view operation) {
    // FindChild has already logged the missing child, so this stays silent to avoid a second error
    // for one cause.
    if (!child) return nullptr;
    if (T* found = child->gameObject().GetComponent<T>()) return found;
    if (isAutoAdd) return &child->gameObject().AddComponent<T>();
    QKDebug::Error(std::string(operation) + ": '" + std::string(path) + "' has no such control.");
    return nullptr;
}

engine::Transform* FindChild(const UGuiFormBase& form, std::string_view path, std::string_view operation) {
    engine::Transform* child = form.transform().Find(path);
    if (!child)
        QKDebug::Error(std::string(operation) + ": form '" + form.Name() + "' has no child '" + std::string(path) + "'.");
    return child;
}

// A slider's or toggle's value changes go to the callback.
template <class T, class Callback>
T* ValueListener(const UGuiFormBase& form, std::string_view path, Callback callBack, bool isAutoAdd,
                 std::string_view operation) {
    T* control = ControlOn<T>(FindChild(form, path, operation), path, isAutoAdd, operation);
    // The callback is moved only once there is a control to take it.
    if (control) control->OnValueChanged().Subscribe(std::move(callBack));
    return control;
}

}  // namespace

// Only settings are copied. The canvas references, gathered texts, language and m_Listening start
// at their defaults, so the copy gathers its own markers and never tries to remove a handler it
// did not register. openAnimation is a shared pointer, so both forms refer to the same animation
// object.
UGuiFormBase::UGuiFormBase(const UGuiFormBase& other)
    : appfw::UIFormLogic(other),
      IsBangsHeight(other.IsBangsHeight),
      mBangsHeight(other.mBangsHeight),
      openAnimation(other.openAnimation) {}

engine::Canvas* UGuiFormBase::CachedCanvas() const { return m_CachedCanvas.Get(); }

engine::CanvasGroup* UGuiFormBase::CanvasGroup() const { return m_CanvasGroup.Get(); }

int UGuiFormBase::Depth() const {
    const engine::Canvas* canvas = m_CachedCanvas.Get();
    return canvas ? canvas->SortingOrder() : 0;
}

void UGuiFormBase::OnInit(const std::any& userData) {
    appfw::UIFormLogic::OnInit(userData);
    Localization();
}

void UGuiFormBase::OnOpen(const std::any& userData) {
    appfw::UIFormLogic::OnOpen(userData);
    engine::Vector3 position = transform().LocalPosition();
    position.z = 0.0f;
    transform().SetLocalPosition(position);
    // The group reference is empty until SetUpCanvas has run; the alpha is then left alone.
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(1.0f);
    m_IsLeave = false;
    QKNotification::AddNotification<UGuiFormBase>(NotificationId, *this, &UGuiFormBase::OnEventHandle);
    m_Listening = true;
    // A closed form hears no "Language" notice, so a change made in the meantime is caught up
    // here.
    Localization();
}

void UGuiFormBase::OnClose(bool isShutdown, const std::any& userData) {
    // The handler goes before the base class closes the form, so no notice can reach a form that
    // is partly closed.
    StopListening();
    appfw::UIFormLogic::OnClose(isShutdown, userData);
}

// Covers a form destroyed while still open; after a normal close the flag is already false and
// nothing happens.
void UGuiFormBase::OnDestroy() { StopListening(); }

void UGuiFormBase::StopListening() {
    if (!m_Listening) return;
    m_Listening = false;
    QKNotification::RemoveNotification<UGuiFormBase>(NotificationId, *this, &UGuiFormBase::OnEventHandle);
}

void UGuiFormBase::OnEventHandle(appfw::EventSender, const QKEventArgs& e) {
    if (e.EventType == "Language") {
        Localization();
    } else if (e.EventType == "Orientation") {
        // The pointer form of any_cast yields null for a payload that is not an int, so such a
        // notice is ignored instead of throwing.
        if (const int* orientation = std::any_cast<int>(&e.UserData)) OnOrientationChanged(*orientation);
    }
}

// A form whose texts were never gathered localises whatever the language reads, so that a run whose
// localisation component names no language still shows dictionary texts.
void UGuiFormBase::Localization() {
    const appfw::Language current = CurrentLanguage();
    // isFristLocalization turns true once the markers are gathered. With both languages
    // Unspecified, the first call still goes on because the flag is false; the second returns
    // here.
    if (isFristLocalization && m_Language == current) return;
    m_Language = current;
    if (!isFristLocalization) {
        std::vector<UILocalization*> found;
        gameObject().GetComponentsInChildren(true, found);
        for (UILocalization* item : found) textsLocalization.emplace_back(item);
        isFristLocalization = true;
    }
    // Markers destroyed since the gathering read as null and are skipped; their entries stay in
    // the list.
    for (const engine::Ref<UILocalization>& item : textsLocalization)
        if (UILocalization* live = item.Get()) live->SetText();
}

// Does not compare languages, so texts are set again even when the language is unchanged, and
// markers created after the first gathering join the list.
void UGuiFormBase::ReLocalization() {
    std::vector<UILocalization*> found;
    gameObject().GetComponentsInChildren(true, found);
    for (UILocalization* item : found) ReLocalization(*item);
}

void UGuiFormBase::ReLocalization(UILocalization& localization) {
    bool listed = false;
    for (const engine::Ref<UILocalization>& item : textsLocalization) listed = listed || item.Get() == &localization;
    // Being listed is what lets a later language change reach this marker; the identity check
    // above keeps it from being entered twice.
    if (!listed) textsLocalization.emplace_back(&localization);
    localization.SetText();
}

void UGuiFormBase::SetUpCanvas() {
    engine::Canvas& canvas = GetOrAddComponent<engine::Canvas>(gameObject());
    canvas.SetOverrideSorting(true);
    m_CachedCanvas = &canvas;
    // A snapshot: Depth() follows later changes of the canvas, this value does not.
    m_OriginalDepth = canvas.SortingOrder();
    m_CanvasGroup = &GetOrAddComponent<engine::CanvasGroup>(gameObject());
    // The stretch resets the rect, so it has to come before the notch offset that InitForm
    // applies; the other way round the offset would be lost.
    StretchOverParent(GetOrAddComponent<engine::RectTransform>(gameObject()));
}

void UGuiFormBase::InitForm() {
    SetUpCanvas();
    if (IsBangsHeight) {
        // Must precede SetiPhoneXBg, which reads the flag set here. The background is a child and
        // moves down with the form: at 44 units the form's top offset becomes -44, and a
        // background offset of 0 becomes +44, which brings its top edge back to where it was.
        OpeniPhoneX(GetOrAddComponent<engine::RectTransform>(gameObject()));
        engine::Transform* background = transform().Find("bgImage");
        if (!background) background = transform().Find("BgImage");
        if (background) SetiPhoneXBg(GetOrAddComponent<engine::RectTransform>(background->gameObject()));
    }
    GetOrAddComponent<engine::GraphicRaycaster>(gameObject());
}

void UGuiFormBase::OpeniPhoneX(engine::RectTransform& rect) {
    // In landscape neither the rect nor the flag is touched, so the last portrait answer stays in
    // force.
    if (!IsPortrait()) return;
    PlatformComponentBase* platform = GameEntryBase::Platform.Get();
    // Without a platform component the screen counts as having no notch.
    m_IsIphoneXDevice = platform && platform->Platform().IsIphoneX();
    if (m_IsIphoneXDevice) rect.SetOffsetMax({0.0f, -mBangsHeight});
}

void UGuiFormBase::SetiPhoneXBg(engine::RectTransform& rect) {
    if (!m_IsIphoneXDevice) return;
    const engine::Vector2 offset = rect.OffsetMax();
    rect.SetOffsetMax({offset.x, offset.y + mBangsHeight});
}

bool UGuiFormBase::IsPortrait() {
    engine::Engine* running = engine::Engine::Current();
    // With no running engine the answer is portrait.
    return !running || running->GetScreen().Orientation() == engine::ScreenOrientation::Portrait;
}

engine::Button* UGuiFormBase::AddButtonListener(std::string_view path, std::function<void()> callBack, bool isAutoAdd) {
    engine::Transform* child = FindChild(*this, path, "AddButtonListener");
    // Has to be worked out before ControlOn, after which a button exists in either case. Only a
    // button added here loses its transition; one from the template keeps its own.
    const bool added = child && isAutoAdd && !child->gameObject().GetComponent<engine::Button>();
    engine::Button* button = ControlOn<engine::Button>(child, path, isAutoAdd, "AddButtonListener");
    if (!button) return nullptr;
    if (added) button->SetTransition(engine::SelectableTransition::None);
    button->OnClick().Subscribe(std::move(callBack));
    return button;
}

engine::Slider* UGuiFormBase::AddSliderListener(std::string_view path, std::function<void(float)> callBack,
                                                bool isAutoAdd) {
    return ValueListener<engine::Slider>(*this, path, std::move(callBack), isAutoAdd, "AddSliderListener");
}

engine::Toggle* UGuiFormBase::AddToggleListener(std::string_view path, std::function<void(bool)> callBack,
                                                bool isAutoAdd) {
    return ValueListener<engine::Toggle>(*this, path, std::move(callBack), isAutoAdd, "AddToggleListener");
}

void UGuiFormBase::StretchOverParent(engine::RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // With the anchors on the parent's corners, a zero size delta means exactly the parent's size,
    // and the rect follows when the parent is resized.
    rect.SetSizeDelta({0.0f, 0.0f});
}

}  // namespace qk
