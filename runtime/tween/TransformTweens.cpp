// The transform shortcuts: one helper per shape of value (whole vector, one axis, shake), each over
// the transform's getter and setter named at compile time, so that a tween's functions hold only a
// checked reference to the transform (small enough to be stored without allocating).
#include "runtime/tween/TransformTweens.h"

#include "runtime/tween/TweenManager.h"
#include "runtime/tween/internal/MemberTween.h"

namespace tween {
namespace {

using engine::Transform;
using engine::Vector3;

using detail::Manager;

// Tags a finished tween with its transform and property. The qualified call reaches the shared
// helper in detail, which works on TweenProperty, hence the cast. An empty Tween never gets here
// from AxisTween or ShakeTween for want of a manager, since both return before calling it.
Tween Targeted(Tween tween, const Transform& transform, TransformProperty property) {
    return detail::Targeted(tween, transform, static_cast<TweenProperty>(property));
}

// ShakeTween needs the getter and setter as two separate functions, which is what this and
// VectorSetter supply. VectorTween has no use for them, as it passes both members to
// detail::MemberTween in one call.
template <Vector3 (Transform::*Get)() const>
TweenGetter<Vector3> VectorGetter(engine::Ref<Transform> ref) {
    return detail::MemberGetter<Transform, Vector3, Get>(ref);
}

template <void (Transform::*Set)(Vector3)>
TweenSetter<Vector3> VectorSetter(engine::Ref<Transform> ref) {
    return detail::MemberSetter<Transform, Vector3, Set>(ref);
}

// Target and property go along in the same call, so the result is not passed through Targeted
// again.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween VectorTween(Transform& transform, Vector3 to, float duration, TransformProperty property) {
    return detail::MemberTween<Transform, Vector3, Get, Set>(transform, to, duration,
                                                             static_cast<TweenProperty>(property));
}

// Returns a reference into `v`, so that one helper serves both for reading a component and for
// assigning it. Any axis other than 0 or 1 selects z, so callers must keep to 0, 1 and 2.
float& Lane(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// One axis (0 = x, 1 = y, 2 = z) of a vector property; the other axes stay free for other tweens.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween AxisTween(Transform& transform, int axis, float to, float duration, TransformProperty property) {
    TweenManager* manager = Manager();
    // Without a manager the caller gets a default Tween and the transform is left untouched.
    if (!manager) return {};
    const engine::Ref<Transform> ref(transform);
    // Both lambdas capture by value, because they run long after this call has returned. The
    // reference is looked up on each call: once the transform is gone, the getter falls back to a
    // default Vector3 and the setter does nothing.
    auto get = [ref, axis] {
        const Transform* t = ref.Get();
        Vector3 v = t ? (t->*Get)() : Vector3{};
        // The lambda's deduced return type is float, not float&, so the value is copied out before
        // the local `v` ends.
        return Lane(v, axis);
    };
    auto set = [ref, axis](float value) {
        Transform* t = ref.Get();
        if (!t) return;
        // The whole vector is read afresh at every write, so the other two components keep
        // whatever was last set. With the property at (1, 2, 3), axis 1 and value 5 write (1, 5,
        // 3). Holding on to a vector from the start of the tween would undo a MoveX running beside
        // a MoveY.
        Vector3 v = (t->*Get)();
        Lane(v, axis) = value;
        (t->*Set)(v);
    };
    return Targeted(manager->To<float>(std::move(get), std::move(set), to, duration), transform, property);
}

template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween ShakeTween(Transform& transform, float duration, const ShakeSettings& settings, TransformProperty property) {
    TweenManager* manager = Manager();
    if (!manager) return {};
    const engine::Ref<Transform> ref(transform);
    // The getter and setter work on the whole vector, so a shake writes all three components, even
    // where the strength of one axis is 0.
    return Targeted(manager->Shake(VectorGetter<Get>(ref), VectorSetter<Set>(ref), duration, settings), transform,
                    property);
}

// Shortest is the only mode that alters the tween; any other passes it through unchanged.
Tween WithMode(Tween tween, RotateMode mode) {
    return mode == RotateMode::Shortest ? tween.SetShortestRotation() : tween;
}

}  // namespace

Tween Move(Transform& transform, Vector3 to, float duration) {
    return VectorTween<&Transform::Position, &Transform::SetPosition>(transform, to, duration,
                                                                      TransformProperty::Position);
}
// In each single-axis shortcut the axis number and the property tag must name the same component
// (here 0 and PositionX). Nothing checks that they agree, so change them together.
Tween MoveX(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::Position, &Transform::SetPosition>(transform, 0, to, duration,
                                                                    TransformProperty::PositionX);
}
Tween MoveY(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::Position, &Transform::SetPosition>(transform, 1, to, duration,
                                                                    TransformProperty::PositionY);
}
Tween MoveZ(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::Position, &Transform::SetPosition>(transform, 2, to, duration,
                                                                    TransformProperty::PositionZ);
}

// The local family differs from Move only in the getter and setter pair and in the tags. Getter,
// setter and tag must all stay on the local side, or the tween would read one space and write
// another.
Tween LocalMove(Transform& transform, Vector3 to, float duration) {
    return VectorTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, to, duration,
                                                                                TransformProperty::LocalPosition);
}
Tween LocalMoveX(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, 0, to, duration,
                                                                              TransformProperty::LocalPositionX);
}
Tween LocalMoveY(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, 1, to, duration,
                                                                              TransformProperty::LocalPositionY);
}
Tween LocalMoveZ(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, 2, to, duration,
                                                                              TransformProperty::LocalPositionZ);
}

// Works on the local scale, although the tag is plain Scale.
Tween Scale(Transform& transform, Vector3 to, float duration) {
    return VectorTween<&Transform::LocalScale, &Transform::SetLocalScale>(transform, to, duration,
                                                                          TransformProperty::Scale);
}
// A uniform 2 becomes (2, 2, 2) and runs as one vector tween under the Scale tag, not as three
// axis tweens. The explicit Vector3 selects the other overload, so this does not call itself.
Tween Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}
Tween ScaleX(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale>(transform, 0, to, duration,
                                                                        TransformProperty::ScaleX);
}
Tween ScaleY(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale>(transform, 1, to, duration,
                                                                        TransformProperty::ScaleY);
}
Tween ScaleZ(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale>(transform, 2, to, duration,
                                                                        TransformProperty::ScaleZ);
}

// Interpolates Euler angles as a vector, component by component; the mode is applied afterwards to
// the tween just made.
Tween Rotate(Transform& transform, Vector3 to, float duration, RotateMode mode) {
    return WithMode(VectorTween<&Transform::EulerAngles, &Transform::SetEulerAngles>(transform, to, duration,
                                                                                     TransformProperty::Rotation),
                    mode);
}
Tween LocalRotate(Transform& transform, Vector3 to, float duration, RotateMode mode) {
    return WithMode(VectorTween<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>(
                        transform, to, duration, TransformProperty::LocalRotation),
                    mode);
}
// The target is relative, so degreesPerTurn is added to the rotation at the start. Linear easing
// keeps the speed even across the loop seams, and incremental loops carry on from where the last
// one ended. (0, 90, 0) with 0.5 s per turn therefore spins at 180 degrees a second about y.
// Beyond360 matters for a full turn: taken the shortest way, 360 degrees would be no movement. It
// has no end of its own, so it runs until it is killed.
Tween LocalSpin(Transform& transform, Vector3 degreesPerTurn, float secondsPerTurn) {
    return LocalRotate(transform, degreesPerTurn, secondsPerTurn, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(kInfiniteLoops, LoopType::Incremental);
}

// Shakes the local position, so the strength is measured in local units.
Tween ShakePosition(Transform& transform, float duration, const ShakeSettings& settings) {
    return ShakeTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, duration, settings,
                                                                               TransformProperty::ShakePosition);
}
Tween ShakeScale(Transform& transform, float duration, const ShakeSettings& settings) {
    return ShakeTween<&Transform::LocalScale, &Transform::SetLocalScale>(transform, duration, settings,
                                                                         TransformProperty::ShakeScale);
}
// The strength is in degrees here, one component per Euler angle.
Tween ShakeRotation(Transform& transform, float duration, const ShakeSettings& settings) {
    return ShakeTween<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>(
        transform, duration, settings, TransformProperty::ShakeRotation);
}

// Only the transform's id is passed, with no property, so moves, rotations and shakes are not told
// apart. With no current manager the result is 0.
int KillTweens(const Transform& transform, KillMode mode) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillAll(transform.Id(), mode) : 0;
}

}  // namespace tween
