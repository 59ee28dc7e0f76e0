// Shortcut tweens for the UI toolkit: colour and alpha fades of graphics (images, texts) and canvas
// groups, and a rect transform's anchored position and size. Like the transform shortcuts they hold
// checked references: a destroyed widget ends its tweens without their setters running.
#pragma once

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine

namespace tween {

// Property keys within one widget (the widget itself is the target), for Replace and KillAll.
enum class UIProperty : TweenProperty {
    Color = 100,
    Alpha,
    GroupAlpha,
    AnchoredPosition,
    AnchoredPositionX,
    AnchoredPositionY,
    SizeDelta,
};

Tween ColorTo(engine::Graphic& graphic, engine::Color to, float duration);
// The alpha of the graphic's colour only; its RGB stay free for other tweens.
Tween Fade(engine::Graphic& graphic, float alpha, float duration);
Tween Fade(engine::CanvasGroup& group, float alpha, float duration);

Tween AnchorPos(engine::RectTransform& rect, engine::Vector2 to, float duration);
Tween AnchorPosX(engine::RectTransform& rect, float to, float duration);
Tween AnchorPosY(engine::RectTransform& rect, float to, float duration);
Tween SizeDelta(engine::RectTransform& rect, engine::Vector2 to, float duration);

}  // namespace tween
