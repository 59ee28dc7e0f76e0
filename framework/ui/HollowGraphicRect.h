// Click blockers with a hole: invisible rectangles that stop pointers everywhere except inside a
// rectangular or round hole, through which the pointer reaches whatever lies below (tutorial masks).
#pragma once

#include "framework/ui/GraphicRect.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"

namespace engine {
class RectTransform;
class TemplateFields;
}

namespace qk {

class RectHollowGraphicRect : public engine::Behaviour<RectHollowGraphicRect, GraphicRect> {
public:
    engine::Ref<engine::RectTransform> Hollow;  // none or inactive: no hole

    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* camera) const override;
    // "Hollow": path of the hole's object.
    void ReadFields(engine::TemplateFields& fields);

    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"Hollow", &RectHollowGraphicRect::Hollow}};
};

class CircleHollowGraphicRect : public engine::Behaviour<CircleHollowGraphicRect, GraphicRect> {
public:
    engine::Ref<engine::RectTransform> CircleParent;  // the space of Center; none: this rectangle's
    engine::Vector2 Center;
    float Radius = 0.0f;  // 0 or less: no hole

    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* camera) const override;
    // "CircleParent" (a path), "Center", "Radius".
    void ReadFields(engine::TemplateFields& fields);

    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"CircleParent", &CircleHollowGraphicRect::CircleParent}};
};

}  // namespace qk
