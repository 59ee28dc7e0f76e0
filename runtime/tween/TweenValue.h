// The value types a tween drives, seen as up to four float lanes, so that one interpolation serves
// floats, vectors and colours alike. Internal to the tween module.
#pragma once

#include <array>
#include <functional>
#include <variant>

#include "runtime/tween/TweenTypes.h"

namespace tween::detail {

using Lanes = std::array<float, 4>;

enum class ValueKind : std::uint8_t { Float, Vector2, Vector3, Color };

// Left undefined on purpose of the specialisations below: a type without one fails to compile
// instead of being driven wrongly.
template <class T> struct ValueTraits;
template <> struct ValueTraits<float> {
    static constexpr ValueKind kKind = ValueKind::Float;
    // Unused lanes are 0 at both start and end, so their change is 0 and they add nothing to the
    // distance that BeginValue divides by the speed.
    static Lanes ToLanes(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float FromLanes(const Lanes& l) { return l[0]; }
};
template <> struct ValueTraits<engine::Vector2> {
    static constexpr ValueKind kKind = ValueKind::Vector2;
    static Lanes ToLanes(engine::Vector2 v) { return {v.x, v.y, 0.0f, 0.0f}; }
    static engine::Vector2 FromLanes(const Lanes& l) { return {l[0], l[1]}; }
};
template <> struct ValueTraits<engine::Vector3> {
    static constexpr ValueKind kKind = ValueKind::Vector3;
    static Lanes ToLanes(engine::Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
    static engine::Vector3 FromLanes(const Lanes& l) { return {l[0], l[1], l[2]}; }
};
template <> struct ValueTraits<engine::Color> {
    static constexpr ValueKind kKind = ValueKind::Color;
    // Alpha sits in the fourth lane, the one a shake copies from the start value without an
    // offset.
    static Lanes ToLanes(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
    static engine::Color FromLanes(const Lanes& l) { return {l[0], l[1], l[2], l[3]}; }
};

// The variant index of each alternative follows ValueKind.
using AnyGetter = std::variant<TweenGetter<float>, TweenGetter<engine::Vector2>, TweenGetter<engine::Vector3>,
                               TweenGetter<engine::Color>>;
using AnySetter = std::variant<TweenSetter<float>, TweenSetter<engine::Vector2>, TweenSetter<engine::Vector3>,
                               TweenSetter<engine::Color>>;

inline Lanes Read(const AnyGetter& getter) {
    return std::visit(
        [](const auto& get) {
            using T = std::invoke_result_t<decltype(get)>;
            // The getter's return type selects the traits, so the lanes always match the
            // alternative the variant holds.
            return ValueTraits<T>::ToLanes(get());
        },
        getter);
}

template <class Fn> struct SetterValue;
// A setter returns void, so its value type cannot be had from the call result as in Read; matching
// on the function type recovers T instead.
template <class T> struct SetterValue<TweenSetter<T>> {
    using Type = T;
};

// Lanes the type lacks are dropped: {3, 4, 0, 0} reaches a Vector2 setter as (3, 4).
inline void Write(const AnySetter& setter, const Lanes& lanes) {
    std::visit(
        [&lanes](const auto& set) {
            using T = typename SetterValue<std::decay_t<decltype(set)>>::Type;
            set(ValueTraits<T>::FromLanes(lanes));
        },
        setter);
}

}  // namespace tween::detail
