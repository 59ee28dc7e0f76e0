// The card view: spawning and pooling cards, the layout pass, drags, clicks, moving the top card out
// and back, and the automatic change of the top card.
#include "framework/ui/QKCardView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "framework/core/QKDebug.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"

namespace qk {
namespace {

// Lays out a row of pooled cards around the fractional position `current`. Drags, clicks, BringUp
// and the timed change all alter `current` and then go through Refresh, which limits it, places
// the cards, records `top` and raises onTopChanged. Animated changes share one tween keyed by this
// property, so a new one replaces the one running. Move sets mDisableDrag, which makes Refresh and
// the drag handlers return early until MoveBack completes or Clear drops the cards. Interaction
// resets lastAutoChangeTime and so holds back the timed change.
constexpr tween::TweenProperty kCurrentProperty = 1;

// A card's placement when it comes out of the pool or is first made.
void ResetUnder(engine::GameObject& object, engine::Transform* parent, const std::string* name) {
    if (name) object.SetName(*name);
    object.transform().SetParent(parent, false);
    object.transform().SetLocalPosition(engine::Vector3::Zero());
    object.transform().SetLocalScale(engine::Vector3::One());
    object.transform().SetRotation(engine::Quaternion::Identity());
    // A pooled card was switched off when it left the row and still has the scale of its last
    // layout, so it is shown only once everything above has been reset.
    object.SetActive(true);
}

// A curve from [[time, value], ...], keys joined by straight lines.
bool ReadCurve(engine::TemplateFields& fields, std::string_view name, engine::AnimationCurve& out) {
    std::vector<engine::Vector2> keys;
    // A missing field leaves `out` as it was.
    if (!fields.Read(name, keys)) return false;
    std::vector<engine::Keyframe> frames(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) frames[i] = {keys[i].x, keys[i].y, 0.0f, 0.0f};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float span = keys[i + 1].x - keys[i].x;
        // Both ends of a segment get its slope, which makes it straight: keys (0, 1) and (2, 0.5)
        // give -0.25. Two keys at the same time would divide by zero, so they get 0.
        const float slope = span > 0.0f ? (keys[i + 1].y - keys[i].y) / span : 0.0f;
        frames[i].OutTangent = slope;
        frames[i + 1].InTangent = slope;
    }
    out = engine::AnimationCurve(std::move(frames));
    return true;
}

// The whole name as a decimal integer.
bool ParseNumber(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character that does not fit, so "12a" parses as 12 but ends
    // short of `end` and is refused. `out` may have been written even then.
    return error == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// Members left out of this list start from their defaults, so a copy made while the top card is
// moved out is not locked and begins at position 0. A new setting has to be added here as well as
// in ReadFields.
QKCardView::QKCardView(const QKCardView& other)
    : Behaviour(other),
      cardTemplate(other.cardTemplate),
      pageTemplate(other.pageTemplate),
      offset(other.offset),
      mMoveSpeed(other.mMoveSpeed),
      IfLoop(other.IfLoop),
      m_IsScale(other.m_IsScale),
      m_ReduceScale(other.m_ReduceScale),
      m_ChangeAlpha(other.m_ChangeAlpha),
      m_AutoChangeTop(other.m_AutoChangeTop),
      m_UseCurve(other.m_UseCurve),
      ScaleCurve(other.ScaleCurve),
      PosCurve(other.PosCurve) {}

void QKCardView::ReadFields(engine::TemplateFields& fields) {
    ReferenceFields.Read(*this, fields);
    fields.Read("offset", offset);
    fields.Read("mMoveSpeed", mMoveSpeed);
    fields.Read("IfLoop", IfLoop);
    fields.Read("m_IsScale", m_IsScale);
    fields.Read("m_ReduceScale", m_ReduceScale);
    fields.Read("m_ChangeAlpha", m_ChangeAlpha);
    fields.Read("m_AutoChangeTop", m_AutoChangeTop);
    fields.Read("m_UseCurve", m_UseCurve);
    ReadCurve(fields, "ScaleCurve", ScaleCurve);
    ReadCurve(fields, "PosCurve", PosCurve);
}

float QKCardView::Now() { return engine::Time::RealtimeSinceStartup(); }

void QKCardView::Awake() {
    if (engine::GameObject* original = cardTemplate.Get()) original->SetActive(false);
}

// Time spent disabled does not count towards the automatic change.
void QKCardView::OnEnable() { lastAutoChangeTime = Now(); }

// No cards are made here: the form fills the row.
void QKCardView::Start() { lastAutoChangeTime = Now(); }

engine::GameObject* QKCardView::Spawn(const std::string& name) {
    engine::GameObject* object = nullptr;
    // The card pooled last is reused first. Entries whose object is gone or being destroyed are
    // dropped on the way.
    while (!object && !cache.empty()) {
        object = cache.back().Get();
        cache.pop_back();
        if (object && object->IsDestroying()) object = nullptr;
    }
    if (!object) {
        const engine::GameObject* original = cardTemplate.Get();
        if (!original) {
            QKDebug::LogError("QKCardView '" + gameObject().Name() + "' has no card template to spawn '" + name + "'");
            return nullptr;
        }
        object = &engine::Instantiate(*original, &transform());
    }
    ResetUnder(*object, &transform(), &name);
    Card card{*object, {}};
    if (const engine::GameObject* original = pageTemplate.Get()) {
        engine::GameObject& page = engine::Instantiate(*original, original->transform().Parent());
        ResetUnder(page, original->transform().Parent(), nullptr);
        card.page = page;
    }
    cards.push_back(card);
    return object;
}

// Compares objects, not names, so cards sharing a name are still told apart; -1 means the object
// is not in the row.
int QKCardView::IndexOf(const engine::GameObject& object) const {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].root.Get() == &object) return static_cast<int>(i);
    return -1;
}

void QKCardView::Remove(std::string_view _name) {
    const auto it = std::find_if(cards.begin(), cards.end(), [&](const Card& card) {
        const engine::GameObject* object = card.root.Get();
        return object && object->Name() == _name;
    });
    if (it == cards.end()) return;
    engine::GameObject& object = *it->root;
    // The card leaves the view's children at once, because AutoChangeTop takes their count as the
    // highest card number and SetSiblingsActive switches them by position.
    object.transform().SetParent(transform().Parent(), false);
    cache.emplace_back(object);
    object.SetActive(false);
    cards.erase(it);
    lastAutoChangeTime = Now();
    // `current` is kept, so the card that slides into the freed index comes up: removing index 2
    // of five puts the former index 3 on top. If a side card goes, the rest stay where they are
    // until the next Refresh.
    if (top && top.Get() == object.GetComponent<engine::RectTransform>()) {
        top.Reset();
        Refresh(false, true);
    }
}

// The top card is one of the destroyed objects: it is forgotten with them, so that GetTop and Move
// never reach a freed card.
void QKCardView::Clear() {
    for (const Card& card : cards) {
        engine::Destroy(card.root.Get());
        engine::Destroy(card.page.Get());
    }
    cards.clear();
    top.Reset();
    // The moved-out card is gone too, so the lock set by Move is lifted here; otherwise Refresh
    // would return at once for the next row.
    mDisableDrag = false;
    draging = false;
}

void QKCardView::ClearToCache() {
    for (const Card& card : cards) {
        engine::GameObject* object = card.root.Get();
        if (!object) continue;
        object->transform().SetParent(transform().Parent(), false);
        // Cards enter the cache in row order and Spawn takes from the back, so after a, b, c the
        // next card handed out is c.
        cache.emplace_back(*object);
        object->SetActive(false);
    }
    cards.clear();
}

void QKCardView::BringUp(std::string_view card) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const engine::GameObject* object = cards[i].root.Get();
        if (!object || object->Name() != card) continue;
        // Jumps there in one step, without a tween. The first card of that name wins, and an
        // unknown name changes nothing.
        current = static_cast<float>(i);
        Refresh(false, true);
        return;
    }
}

engine::Transform* QKCardView::SetCardName(int _index, const std::string& _name) {
    if (_index < 0 || _index >= static_cast<int>(cards.size())) return nullptr;
    engine::GameObject* object = cards[static_cast<std::size_t>(_index)].root.Get();
    if (!object) return nullptr;
    // The name is also the key for Remove, BringUp and GetCardByName, and AutoChangeTop reads it
    // as the card's number.
    object->SetName(_name);
    return &object->transform();
}

engine::Transform* QKCardView::GetCardByName(std::string_view _name) const {
    for (const Card& card : cards)
        if (engine::GameObject* object = card.root.Get(); object && object->Name() == _name)
            return &object->transform();
    return nullptr;
}

engine::GameObject* QKCardView::GetTop() const {
    engine::RectTransform* rect = top.Get();
    if (!rect || rect->gameObject().IsDestroying()) return nullptr;
    return &rect->gameObject();
}

void QKCardView::ResetAutoChangeTime() { lastAutoChangeTime = Now(); }

void QKCardView::SetAlpha(engine::GameObject& card, float alpha) {
    auto* group = card.GetComponent<engine::CanvasGroup>();
    // The group is added on first use, so the card template does not need one.
    if (!group) group = &card.AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
}

void QKCardView::Refresh(bool, bool isInvoke) {
    if (mDisableDrag) return;
    const int n = static_cast<int>(cards.size());
    if (n == 0) return;
    // One card never wraps: with a single card it would stand at -1 and never be on top.
    const bool loop = IfLoop && n >= 2;
    if (!loop) {
        // Without a loop the row stops at its ends: with five cards, 4.6 becomes 4.
        current = current < 0.0f ? 0.0f : std::min(current, static_cast<float>(n - 1));
    } else if (current >= static_cast<float>(n)) {
        current = 0.0f;
    } else if (current < -1.0f) {
        // A looping row may go down to -1, because there the last of five cards gets 4 + 1 - 5 = 0
        // and is already on top. Only below that does the position restart from the other end.
        current = static_cast<float>(n - 1);
    }
    const float half = static_cast<float>(n / 2 - 1);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* object = cards[static_cast<std::size_t>(i)].root.Get();
        if (!object) continue;
        float c = static_cast<float>(i) - current;
        if (loop) {
            if (c < 0.0f && std::fabs(c) > half)
                c = static_cast<float>(n) - std::fabs(c);
            else if (c >= 0.0f && c > half)
                c -= static_cast<float>(n);
        }
        const float t = std::fabs(c);
        if (m_IsScale) {
            // Without a curve and with m_ReduceScale 0.2, a card two steps away has scale 0.6;
            // from five steps on it is 0.
            const float s = m_UseCurve ? ScaleCurve.Evaluate(t) : std::clamp(1.0f - t * m_ReduceScale, 0.0f, 1.0f);
            object->transform().SetLocalScale({s, s, s});
        }
        engine::Vector2 position = offset * c;
        // The curve takes the distance without its sign, so one curve serves both sides, and the
        // sign of c is put back here. With offset 100 and a curve value of 1.2, the cards stand at
        // 120 and -120.
        if (m_UseCurve) position = c > 0.0f ? offset * PosCurve.Evaluate(t) : c < 0.0f ? offset * -PosCurve.Evaluate(t)
                                                                                       : engine::Vector2::Zero();
        auto* rect = object->GetComponent<engine::RectTransform>();
        if (rect) rect->SetAnchoredPosition(position);
        // At most one card is closer than half a step. Exactly halfway between two cards neither
        // is, so `top` keeps the earlier card and no event fires.
        const bool onTop = t < 0.5f;
        if (onTop) {
            object->transform().SetSiblingIndex(n - 1);
            // Fires on every pass with isInvoke, even if the same card stays on top. `top` is set
            // only afterwards, so a listener should use the card it is given and not GetTop. It
            // must not shorten the row, since the loop goes on with the old n.
            if (isInvoke) onTopChanged.Emit(*object, i);
            top = rect;
        } else {
            // Later siblings are drawn in front, so the index falls with distance: among five
            // cards the top has 4, a card at distance 1 has 3 and one at 1.2 has 2.
            object->transform().SetSiblingIndex(n - static_cast<int>(std::ceil(t)) - 1);
        }
        object->GetComponentsInChildren(false, m_Buttons);
        // Buttons that are not interactable keep their enabled state; the others work only on the
        // top card.
        for (engine::Button* button : m_Buttons)
            if (button->Interactable()) button->SetEnabled(onTop);
    }
    if (!m_ChangeAlpha) return;
    int a = 0;
    // With no top card, or one no longer in the row, the fade is centred on the first card.
    if (const engine::GameObject* topObject = GetTop()) a = std::max(0, IndexOf(*topObject));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* object = cards[static_cast<std::size_t>(i)].root.Get();
        if (!object) continue;
        SetAlpha(*object, i == a ? 1.0f : std::abs(i - a) == 1 ? 0.7f : 0.5f);
    }
}

void QKCardView::TweenCurrent(float target, bool invoke, bool invokeOnComplete) {
    tween::TweenManager* tweens = tween::TweenManager::Current();
    // Without a tween manager the change happens at once, and the single Refresh stands for both
    // the updates and the completion, so either flag raises the event.
    if (!tweens) {
        current = target;
        Refresh(false, invoke || invokeOnComplete);
        return;
    }
    tween::Tween moving = tweens->To<float>([this] { return current; },
                                            [this](float value) {
                                                current = value;
                                            },
                                            target, SettleSeconds)
                              .SetTarget(Id(), kCurrentProperty)
                              .Replace()
                              .SetLink(*this)
                              .OnUpdate([this, invoke] { Refresh(false, invoke); });
    // With this flag alone, cards passed on the way stay silent and the event comes once, at the
    // target.
    if (invokeOnComplete) moving.OnComplete([this] { Refresh(false, true); });
}

void QKCardView::OnBeginDrag(engine::PointerEventData& eventData) {
    mStartVector2 = eventData.Position;
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(mStartVector2.x),
                  static_cast<double>(mStartVector2.y));
    QKDebug::Log(std::string("mStartVector2") + text);
}

void QKCardView::OnDrag(engine::PointerEventData& eventData) {
    if (mDisableDrag) return;
    draging = true;
    lastAutoChangeTime = Now();
    // The sign makes the cards follow the pointer: 50 units to the right at speed 0.01 lower
    // `current` by 0.5, towards earlier cards.
    current -= mMoveSpeed * eventData.Delta.x;
    Refresh(false, true);
}

void QKCardView::OnEndDrag(engine::PointerEventData&) {
    if (mDisableDrag) return;
    // 2.5 settles on 2 and 3.5 on 4. In a looping row of five, 4.6 heads for 5, which Refresh
    // turns into 0, the same layout.
    const float target = std::nearbyint(current);  // halves to even
    if (current != target) TweenCurrent(target, true, false);
    draging = false;
    lastAutoChangeTime = Now();
}

void QKCardView::OnPointerClick(engine::PointerEventData& eventData) {
    if (draging) return;
    engine::GameObject* pressed = eventData.RawPointerPress.Get();
    if (!pressed) pressed = eventData.PointerPressRaycast.HitObject.Get();
    // The press usually hits something inside a card, so the search climbs the parents until it
    // meets a card root. A press outside the row ends with no node and does nothing.
    for (engine::Transform* node = pressed ? &pressed->transform() : nullptr; node; node = node->Parent()) {
        const int index = IndexOf(node->gameObject());
        if (index < 0) continue;
        if (&node->gameObject() == GetTop()) return;
        TweenCurrent(static_cast<float>(index), false, true);
        lastAutoChangeTime = Now();
        return;
    }
}

void QKCardView::SetSiblingsActive(bool active) {
    const int count = transform().ChildCount();
    // Skips the last child, which is the top card because Refresh gave it the highest sibling
    // index. Other children placed after the cards would break this.
    for (int i = 0; i + 1 < count; ++i) transform().GetChild(i).gameObject().SetActive(active);
    if (const engine::GameObject* original = pageTemplate.Get())
        if (engine::Transform* container = original->transform().Parent()) container->gameObject().SetActive(active);
}

void QKCardView::Move(engine::Vector2 to, float scale, float duration) {
    engine::GameObject* card = GetTop();
    if (!card) return;
    SetSiblingsActive(false);
    // A settling tween may still be changing `current`; with the lock set its Refresh calls return
    // at once and do not pull the card back into the row.
    mDisableDrag = true;
    tween::Move(card->transform(), {to.x, to.y, 0.0f}, duration).SetEase(tween::Ease::Linear);
    tween::Scale(card->transform(), scale, duration).SetEase(tween::Ease::Linear);
}

void QKCardView::MoveBack(float duration) {
    engine::GameObject* card = GetTop();
    if (!card) return;
    tween::Move(card->transform(), engine::Vector3::Zero(), duration).SetEase(tween::Ease::Linear);
    tween::Scale(card->transform(), 1.0f, duration)
        .SetEase(tween::Ease::Linear)
        .OnComplete([self = engine::Ref<QKCardView>(this)] {
            // The tween works on the card, and the view may be gone before it ends, hence the Ref
            // instead of a plain `this`.
            QKCardView* view = self.Get();
            if (!view) return;
            view->SetSiblingsActive(true);
            // The lock has to go before Refresh, which would otherwise return without laying out
            // the row again.
            view->mDisableDrag = false;
            view->Refresh(false, true);
        });
}

void QKCardView::Update() {
    if (m_AutoChangeTop && !draging) AutoChangeTop();
}

// The cards are expected to be named 1, 2, ... in row order; a top card of another name is left alone.
void QKCardView::AutoChangeTop() {
    const engine::GameObject* card = GetTop();
    if (!card || Now() - lastAutoChangeTime <= AutoChangeSeconds) return;
    int number = 0;
    if (!ParseNumber(card->Name(), number)) return;
    const int children = transform().ChildCount();
    int target;
    if (autoChangeDirRight) {
        // The direction turns at the ends: with three children the top goes 1, 2, 3, 2, 1. The
        // child count serves as the highest number, so it has to match the number of cards.
        target = number + 1 <= children ? number + 1 : number - 1;
        if (number + 1 > children) autoChangeDirRight = false;
    } else {
        target = number - 1 > 0 ? number - 1 : number + 1;
        if (number - 1 <= 0) autoChangeDirRight = true;
    }
    // Names count from 1 and `current` from 0. A single card gives target 0 and so -1 here, which
    // Refresh limits to 0 again.
    TweenCurrent(static_cast<float>(target - 1), true, false);
    // Restarted as the tween begins; otherwise the next Update would find the time still exceeded
    // and start another change.
    lastAutoChangeTime = Now();
}

}  // namespace qk
