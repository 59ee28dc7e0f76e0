// QKCardView: a row of cards with one on top, in the middle and in front, its neighbours stepping
// away to both sides, smaller and fainter with distance. Drags scroll, a release settles on the
// nearest card, a click brings a side card up, and the top card can change by itself or move out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/animation/AnimationCurve.h"
#include "runtime/engine/core/Signal.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/UIBehaviour.h"
#include "runtime/engine/ui/events/EventHandlers.h"

namespace engine {
class Button;
class RectTransform;
class TemplateFields;
}  // namespace engine

namespace qk {

// Main thread only. `current` is the view's position in cards (the top card's index, fractional while
// moving). Times are real seconds since start-up (engine::Time::RealtimeSinceStartup); tweens of
// `current` run on the current tween manager with its default ease. Card objects are pooled: removed
// cards wait under the view's parent for the next Spawn.
class QKCardView : public engine::Behaviour<QKCardView, engine::UIBehaviour>,
                   public engine::IDragHandler,
                   public engine::IBeginDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IPointerClickHandler {
public:
    struct Card {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::GameObject> page;  // none without a page template
    };
    // The new top card's object and its index in the card list.
    using TopChangeEvent = engine::Signal<engine::GameObject&, int>;

    static constexpr float SettleSeconds = 0.2f;     // tweens of `current` after a release or a click
    static constexpr float AutoChangeSeconds = 5.0f;  // without interaction before the top changes by itself

    QKCardView() = default;
    // A copy keeps the settings and the template references, no cards, no listeners.
    QKCardView(const QKCardView& other);

    // A card from the cache or a copy of the template, reset under the view (and its page under the
    // page template's parent), appended to the row; not laid out. Null without a template to copy.
    engine::GameObject* Spawn(const std::string& name);
    void Remove(std::string_view _name);
    // Destroys every card and page object; the cache stays.
    void Clear();
    void ClearToCache();
    void BringUp(std::string_view card);
    engine::Transform* SetCardName(int _index, const std::string& _name);
    engine::Transform* GetCardByName(std::string_view _name) const;
    // The top card's object; none once it was destroyed.
    engine::GameObject* GetTop() const;
    // Moves the top card to the world position (offset, 0) at `scale` over `duration` seconds, hiding
    // the other cards and the page container; drags and layout stop until MoveBack has ended.
    void Move(engine::Vector2 offset, float scale, float duration);
    void MoveBack(float duration);
    void ResetAutoChangeTime();

    // The layout pass: places, scales, orders and fades every card around `current`; with isInvoke the
    // top card's change event fires. isAuto has no effect.
    void Refresh(bool isAuto, bool isInvoke);

    float Current() const { return current; }
    void SetCurrent(float value) { current = value; }
    bool Dragging() const { return draging; }
    const std::vector<Card>& Cards() const { return cards; }
    int CacheCount() const { return static_cast<int>(cache.size()); }

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Template fields: "template", "pageTemplate" (paths), "offset", "mMoveSpeed", "IfLoop", "m_IsScale",
    // "m_ReduceScale", "m_ChangeAlpha", "m_AutoChangeTop", "m_UseCurve", and the curves "ScaleCurve" and
    // "PosCurve" as lists of [time, value] keys joined linearly.
    void ReadFields(engine::TemplateFields& fields);

    engine::Ref<engine::GameObject> cardTemplate;  // "template": deactivated when the view is created
    engine::Ref<engine::GameObject> pageTemplate;  // its parent holds every page object
    engine::Vector2 offset{100.0f, 0.0f};          // position step between neighbouring cards
    float mMoveSpeed = 0.01f;                      // change of `current` per unit of horizontal drag
    bool IfLoop = false;
    bool m_IsScale = false;
    float m_ReduceScale = 0.2f;  // scale lost per card of distance, without a curve
    bool m_ChangeAlpha = true;
    bool m_AutoChangeTop = false;
    bool m_UseCurve = false;
    engine::AnimationCurve ScaleCurve;  // scale by distance
    engine::AnimationCurve PosCurve;    // position factor by distance
    bool mDisableDrag = false;          // set while the top card is moved out
    TopChangeEvent onTopChanged;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    static float Now();
    // Tweens `current` to `target`, laying out on every update (with the event when `invoke`).
    void TweenCurrent(float target, bool invoke, bool invokeOnComplete);
    void SetAlpha(engine::GameObject& card, float alpha);
    void SetSiblingsActive(bool active);
    void AutoChangeTop();
    int IndexOf(const engine::GameObject& object) const;

    bool draging = false;
    float current = 0.0f;
    engine::Ref<engine::RectTransform> top;
    std::vector<Card> cards;
    bool autoChangeDirRight = true;
    float lastAutoChangeTime = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> cache;
    engine::Vector2 mStartVector2;
    std::vector<engine::Button*> m_Buttons;  // scratch of the layout pass

public:
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"template", &QKCardView::cardTemplate},
        engine::ReferenceField{"pageTemplate", &QKCardView::pageTemplate}};
};

}  // namespace qk
