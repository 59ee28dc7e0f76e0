// The UI shortcuts over the shared member-tween core; alpha and single-axis tweens read the current
// value at every step so that other tweens on the remaining channels are not overwritten.
#include "runtime/tween/UITweens.h"

#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/tween/TweenManager.h"
#include "runtime/tween/internal/MemberTween.h"

namespace tween {
namespace {

using engine::Color;
using engine::Graphic;
using engine::RectTransform;
using engine::Vector2;

// A scoped enum does not convert to its number by itself.
TweenProperty Key(UIProperty property) { return static_cast<TweenProperty>(property); }

// One lane (0 = x, 1 = y) of the anchored position.
Tween AnchorAxis(RectTransform& rect, int axis, float to, float duration, UIProperty property) {
    TweenManager* manager = detail::Manager();
    if (!manager) return {};
    // The lambdas outlive this call, so they copy the checked reference and look the rect up on
    // each use; capturing `rect` itself could dangle.
    const engine::Ref<RectTransform> ref(rect);
    auto get = [ref, axis] {
        const RectTransform* r = ref.Get();
        // The zero is only a fallback for a missing rect. BeginValue and ApplyValue test
        // TargetAlive first, and Targeted links the tween to the rect.
        const Vector2 p = r ? r->AnchoredPosition() : Vector2{};
        return axis == 0 ? p.x : p.y;
    };
    auto set = [ref, axis](float value) {
        RectTransform* r = ref.Get();
        if (!r) return;
        // Starting from the present position keeps the other axis: writing x = 20 at (10, 50)
        // gives (20, 50), and if y has moved to 60 meanwhile, (20, 60).
        Vector2 p = r->AnchoredPosition();
        (axis == 0 ? p.x : p.y) = value;
        r->SetAnchoredPosition(p);
    };
    // X and Y carry different keys, so a tween on one axis does not count as being on the same
    // property as one on the other.
    return detail::Targeted(manager->To<float>(std::move(get), std::move(set), to, duration), rect, Key(property));
}

}  // namespace

Tween ColorTo(Graphic& graphic, Color to, float duration) {
    // The member pointers must match MemberTween's template parameters exactly: a const getter
    // returning the value and a void setter taking it by value. Changing a setter to take a const
    // reference stops this compiling.
    return detail::MemberTween<Graphic, Color, &Graphic::GetColor, &Graphic::SetColor>(graphic, to, duration,
                                                                                        Key(UIProperty::Color));
}

// Runs on a single float, unlike ColorTo, which writes all four channels. If both run on one
// graphic, alpha keeps whatever the later setter wrote.
Tween Fade(Graphic& graphic, float alpha, float duration) {
    TweenManager* manager = detail::Manager();
    if (!manager) return {};
    const engine::Ref<Graphic> ref(graphic);
    auto get = [ref] {
        const Graphic* g = ref.Get();
        return g ? g->GetColor().a : 0.0f;
    };
    auto set = [ref](float a) {
        Graphic* g = ref.Get();
        if (!g) return;
        // Only alpha is replaced: (1, 0.5, 0, 1) with a = 0.25 becomes (1, 0.5, 0, 0.25).
        Color c = g->GetColor();
        c.a = a;
        g->SetColor(c);
    };
    return detail::Targeted(manager->To<float>(std::move(get), std::move(set), alpha, duration), graphic,
                            Key(UIProperty::Alpha));
}

Tween Fade(engine::CanvasGroup& group, float alpha, float duration) {
    // The group's alpha is a whole member, so no other channel needs preserving and the plain
    // member tween is enough.
    return detail::MemberTween<engine::CanvasGroup, float, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha>(
        group, alpha, duration, Key(UIProperty::GroupAlpha));
}

Tween AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    // Writes x and y together at each step, so it also overwrites what a single-axis tween on the
    // same rect has set.
    return detail::MemberTween<RectTransform, Vector2, &RectTransform::AnchoredPosition,
                               &RectTransform::SetAnchoredPosition>(rect, to, duration,
                                                                    Key(UIProperty::AnchoredPosition));
}

Tween AnchorPosX(RectTransform& rect, float to, float duration) {
    return AnchorAxis(rect, 0, to, duration, UIProperty::AnchoredPositionX);
}

Tween AnchorPosY(RectTransform& rect, float to, float duration) {
    // The axis number and the key are passed separately and must name the same axis.
    return AnchorAxis(rect, 1, to, duration, UIProperty::AnchoredPositionY);
}

Tween SizeDelta(RectTransform& rect, Vector2 to, float duration) {
    return detail::MemberTween<RectTransform, Vector2, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta>(
        rect, to, duration, Key(UIProperty::SizeDelta));
}

}  // namespace tween
