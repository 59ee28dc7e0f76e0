// Property names, target lookup and applying one sampled value to its target.
#include "runtime/engine/animation/AnimatedProperty.h"

#include <array>
#include <utility>

#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/RectTransform.h"

namespace engine {
namespace {

// Turns a track's property name into a kind, resolves that kind to a target once, then writes
// sampled floats to the target on every later call. Bind uses the name table and the component
// search to fill a binding; Apply reads only what Bind stored, so no names or paths are looked up
// during playback. The kinds before RotationZ are handled by arithmetic on their enum values, the
// rest by a switch. Vectors and colours are read, changed in one component and written back, so
// tracks for different axes or channels of one target can run side by side.
constexpr std::array<std::pair<std::string_view, AnimatedPropertyKind>, 19> kNames = {{
    {"localPosition.x", AnimatedPropertyKind::LocalPositionX},
    {"localPosition.y", AnimatedPropertyKind::LocalPositionY},
    {"localPosition.z", AnimatedPropertyKind::LocalPositionZ},
    {"position.x", AnimatedPropertyKind::PositionX},
    {"position.y", AnimatedPropertyKind::PositionY},
    {"position.z", AnimatedPropertyKind::PositionZ},
    {"localScale.x", AnimatedPropertyKind::LocalScaleX},
    {"localScale.y", AnimatedPropertyKind::LocalScaleY},
    {"localScale.z", AnimatedPropertyKind::LocalScaleZ},
    {"rotation.z", AnimatedPropertyKind::RotationZ},
    {"alpha", AnimatedPropertyKind::Alpha},
    {"color.r", AnimatedPropertyKind::ColorR},
    {"color.g", AnimatedPropertyKind::ColorG},
    {"color.b", AnimatedPropertyKind::ColorB},
    {"color.a", AnimatedPropertyKind::ColorA},
    {"anchoredPosition.x", AnimatedPropertyKind::AnchoredPositionX},
    {"anchoredPosition.y", AnimatedPropertyKind::AnchoredPositionY},
    {"sizeDelta.x", AnimatedPropertyKind::SizeDeltaX},
    {"sizeDelta.y", AnimatedPropertyKind::SizeDeltaY},
}};

// Returns the match as a Component while `out` receives the interface pointer, because the
// interfaces do not derive from Component and could not be held in a Ref<Component>. When nothing
// matches, `out` is left untouched, so callers must pass a pointer that is already null.
template <class Interface>
Component* FindImplementation(const GameObject& object, Interface*& out) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        // A component being destroyed is skipped, so a later live one on the same object can still
        // be chosen.
        if (component.IsDestroying()) continue;
        if (auto* found = dynamic_cast<Interface*>(&component)) {
            out = found;
            return &component;
        }
    }
    return nullptr;
}

// The transform vectors whose axes tracks set, in the order of their kinds (x, y, z of each).
struct VectorProperty {
    Vector3 (Transform::*get)() const;
    void (Transform::*set)(Vector3);
};
// Indexed by kind / 3, with kind % 3 as the axis. PositionY is 4, giving row 1 (Position) and axis
// 1 (y). Reordering the rows or the first nine enum values would send values to the wrong vector.
const VectorProperty kVectors[] = {
    {&Transform::LocalPosition, &Transform::SetLocalPosition},
    {&Transform::Position, &Transform::SetPosition},
    {&Transform::LocalScale, &Transform::SetLocalScale},
};
// This checks only the last of the nine values, so a swap among the earlier ones still compiles.
static_assert(static_cast<int>(AnimatedPropertyKind::LocalScaleZ) == 8, "three kinds per vector, in order");

void SetAxis(Transform& transform, int axis, float value, const VectorProperty& vector) {
    // Reads the whole vector first because the setter takes all three axes; the two not named are
    // written back as they were.
    Vector3 v = (transform.*vector.get)();
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    (transform.*vector.set)(v);
}

// Sets x (axis 0) or y of a rectangle's vector.
void SetAxis(RectTransform& rect, int axis, float value, Vector2 (RectTransform::*get)() const,
             void (RectTransform::*set)(Vector2)) {
    Vector2 v = (rect.*get)();
    (axis == 0 ? v.x : v.y) = value;
    (rect.*set)(v);
}

// Any kind other than red, green or blue lands on alpha, so callers must pass one of the four
// colour kinds.
void SetChannel(Color& color, AnimatedPropertyKind kind, float value) {
    switch (kind) {
        case AnimatedPropertyKind::ColorR: color.r = value; break;
        case AnimatedPropertyKind::ColorG: color.g = value; break;
        case AnimatedPropertyKind::ColorB: color.b = value; break;
        default: color.a = value; break;
    }
}

}  // namespace

AnimatedPropertyKind AnimatedPropertyKindFromName(std::string_view name) {
    // The match is exact and case-sensitive. A new kind needs a row in the table, otherwise its
    // name comes back as Custom and plays only through a setter.
    for (const auto& [text, kind] : kNames)
        if (text == name) return kind;
    return AnimatedPropertyKind::Custom;
}

AnimatedPropertyBinding AnimatedPropertyBinding::Bind(GameObject& root, const AnimationTrack& track, Setter custom) {
    AnimatedPropertyBinding binding;
    binding.m_Kind = AnimatedPropertyKindFromName(track.Property);
    // A setter wins even over a built-in name. The path is not looked up in this case, so the
    // binding counts as bound even if no object exists there.
    if (custom) {
        binding.m_Kind = AnimatedPropertyKind::Custom;
        binding.m_Custom = std::move(custom);
        binding.m_Bound = true;
        return binding;
    }
    Transform* transform = root.transform().Find(track.Path);
    if (!transform || binding.m_Kind == AnimatedPropertyKind::Custom) return binding;
    GameObject& object = transform->gameObject();
    binding.m_Object = object;
    switch (binding.m_Kind) {
        case AnimatedPropertyKind::Alpha:
            // An implementer of the interface is preferred. If there is none, m_Alpha stays null,
            // and Apply takes that as the sign to use m_Group. The colour case works the same way
            // with m_Color and m_Graphic.
            binding.m_Component = FindImplementation(object, binding.m_Alpha);
            if (!binding.m_Component.IsValid())
                binding.m_Component = binding.m_Group = object.GetComponent<CanvasGroup>();
            binding.m_Bound = binding.m_Component.IsValid();
            break;
        case AnimatedPropertyKind::ColorR:
        case AnimatedPropertyKind::ColorG:
        case AnimatedPropertyKind::ColorB:
        case AnimatedPropertyKind::ColorA:
            binding.m_Component = FindImplementation(object, binding.m_Color);
            if (!binding.m_Component.IsValid())
                binding.m_Component = binding.m_Graphic = object.GetComponent<Graphic>();
            binding.m_Bound = binding.m_Component.IsValid();
            break;
        case AnimatedPropertyKind::AnchoredPositionX:
        case AnimatedPropertyKind::AnchoredPositionY:
        case AnimatedPropertyKind::SizeDeltaX:
        case AnimatedPropertyKind::SizeDeltaY:
            binding.m_Component = binding.m_Rect = object.GetComponent<RectTransform>();
            binding.m_Bound = binding.m_Component.IsValid();
            break;
        default:
            // The remaining kinds are set on the transform, which Apply gets from the object
            // itself, so finding the object is enough.
            binding.m_Bound = true;
            break;
    }
    return binding;
}

void AnimatedPropertyBinding::Apply(float value) const {
    if (!m_Bound) return;
    if (m_Kind == AnimatedPropertyKind::Custom) {
        m_Custom(value);
        return;
    }
    // Resolved anew on each call because the object may have been freed since Bind.
    GameObject* object = m_Object.Get();
    if (!object) return;
    Transform& t = object->transform();
    // Relies on the vector kinds being the first values of the enum.
    if (m_Kind <= AnimatedPropertyKind::LocalScaleZ) {
        const int kind = static_cast<int>(m_Kind);
        SetAxis(t, kind % 3, value, kVectors[kind / 3]);
        return;
    }
    switch (m_Kind) {
        case AnimatedPropertyKind::RotationZ:
            // Goes through all three local Euler angles and replaces only axis 2 (z).
            SetAxis(t, 2, value, {&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles});
            break;
        case AnimatedPropertyKind::Alpha:
            // The raw interface and group pointers carry no lifetime check of their own, so
            // m_Component must be tested before either is used.
            if (!m_Component.IsValid()) break;
            if (m_Alpha)
                m_Alpha->SetAnimatedAlpha(value);
            else
                m_Group->SetAlpha(value);
            break;
        case AnimatedPropertyKind::AnchoredPositionX:
        case AnimatedPropertyKind::AnchoredPositionY:
            // The comparison yields 0 for the x kind and 1 for the y kind, which is the axis
            // SetAxis expects.
            if (m_Component.IsValid())
                SetAxis(*m_Rect, m_Kind == AnimatedPropertyKind::AnchoredPositionY, value,
                        &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
            break;
        case AnimatedPropertyKind::SizeDeltaX:
        case AnimatedPropertyKind::SizeDeltaY:
            if (m_Component.IsValid())
                SetAxis(*m_Rect, m_Kind == AnimatedPropertyKind::SizeDeltaY, value, &RectTransform::SizeDelta,
                        &RectTransform::SetSizeDelta);
            break;
        // Only the four colour kinds get here: the vector kinds and Custom have returned above and
        // the others have their own cases.
        default:
            if (m_Component.IsValid()) {
                // Starts from the target's current colour, so channels without a track keep the
                // value they have.
                Color color = m_Color ? m_Color->AnimatedColor() : m_Graphic->GetColor();
                SetChannel(color, m_Kind, value);
                if (m_Color)
                    m_Color->SetAnimatedColor(color);
                else
                    m_Graphic->SetColor(color);
            }
            break;
    }
}

}  // namespace engine
