// What an animation track can set: the property names clips use, the setter interfaces a component
// implements to have its alpha or colour animated, and one track bound to its target for playback.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/math/Color.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Property names (as clips and their JSON spell them):
//   "localPosition.x|y|z"  local position, parent units
//   "position.x|y|z"       world position
//   "localScale.x|y|z"
//   "rotation.z"           local rotation about z in degrees (x and y kept)
//   "anchoredPosition.x|y" the object's RectTransform
//   "sizeDelta.x|y"        the object's RectTransform
//   "alpha"                the first IAnimatedAlpha component on the object, else its CanvasGroup
//   "color.r|g|b|a"        one channel, [0, 1], of the first IAnimatedColor component on the object,
//                          else of its UI graphic's colour
// Any other name is custom: it plays only through a setter given to the animator.
enum class AnimatedPropertyKind : std::uint8_t {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    PositionX,
    PositionY,
    PositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    RotationZ,
    Alpha,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    AnchoredPositionX,
    AnchoredPositionY,
    SizeDeltaX,
    SizeDeltaY,
    Custom,
};

AnimatedPropertyKind AnimatedPropertyKindFromName(std::string_view name);

// Implemented by components whose alpha clips may animate (the first one on the object is used).
class IAnimatedAlpha {
public:
    virtual ~IAnimatedAlpha() = default;
    virtual float AnimatedAlpha() const = 0;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

// Implemented by components whose colour clips may animate, one channel per track.
class IAnimatedColor {
public:
    virtual ~IAnimatedColor() = default;
    virtual Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(Color color) = 0;
};

// One track resolved onto its object (or setter). Holds checked references: a target freed later
// makes Apply do nothing.
class AnimatedPropertyBinding {
public:
    using Setter = std::function<void(float)>;

    // Finds the track's object under `root` and the component its property needs. A `custom` setter,
    // when given, is used instead. Unbound when the object or component is missing, or for a custom
    // property without a setter.
    static AnimatedPropertyBinding Bind(GameObject& root, const AnimationTrack& track, Setter custom);

    bool IsBound() const { return m_Bound; }
    void Apply(float value) const;

private:
    AnimatedPropertyKind m_Kind = AnimatedPropertyKind::Custom;
    Ref<GameObject> m_Object;
    // The component set (a RectTransform, an alpha or colour target); the pointers below point into it
    // and are valid while it is.
    Ref<Component> m_Component;
    IAnimatedAlpha* m_Alpha = nullptr;
    IAnimatedColor* m_Color = nullptr;
    CanvasGroup* m_Group = nullptr;
    Graphic* m_Graphic = nullptr;
    RectTransform* m_Rect = nullptr;
    Setter m_Custom;
    bool m_Bound = false;
};

}  // namespace engine
