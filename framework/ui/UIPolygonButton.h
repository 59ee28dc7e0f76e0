// UIPolygonButton: an invisible UI image whose presses count only inside the 2D polygon collider on
// its object, for buttons over irregular shapes of a picture drawn by something else.
#pragma once

#include "runtime/engine/physics/PolygonCollider2D.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/Image.h"

namespace engine {
class TemplateFields;
}

namespace qk {

class UIPolygonButton : public engine::Behaviour<UIPolygonButton, engine::Image> {
public:
    UIPolygonButton() = default;
    // A copy looks up the polygon on its own object.
    UIPolygonButton(const UIPolygonButton& other) : Behaviour(other) {}

    // The polygon collider on this object, looked up the first time it is none.
    engine::PolygonCollider2D* Polygon() const;

    // The screen point (z = 0) in world space through the event camera (an overlay canvas, no camera:
    // the screen is its world), inside the polygon. No polygon takes no press.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* camera) const override;

    void ReadFields(engine::TemplateFields&) {}

protected:
    // Draws nothing.
    void OnPopulateMesh(engine::VertexHelper& mesh) override { mesh.Clear(); }

private:
    mutable engine::Ref<engine::PolygonCollider2D> areaPolygon;
};

}  // namespace qk
