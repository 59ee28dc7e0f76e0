// The ring mesh of a mini map circle.
#include "game/battle_ui/MiniMapCircle.h"

#include <cmath>
#include <numbers>

#include "runtime/engine/assets/templates/TemplateFields.h"

namespace qk::main {

// Draws a ring whose centre and radius come from the material's "_Center" and whose width comes
// from thickness. Awake gives the circle a material copy of its own, and after its vector changes
// Refresh has to be called so that OnPopulateMesh builds the ring anew.
void MiniMapCircle::ReadFields(engine::TemplateFields& fields) {
    engine::Color color = GetColor();
    if (fields.Read("color", color)) SetColor(color);
    fields.Read("thickness", thickness);
    bool raycast = false;
    fields.Read("raycastTarget", raycast);
    SetRaycastTarget(raycast);
}

void MiniMapCircle::Awake() {
    // A copy of a form would share the original's material: each circle gets its own.
    const engine::Material* shared = GetMaterial().get();
    SetMaterial(std::make_shared<engine::Material>(shared ? *shared : engine::Material("MiniMapCircle")));
}

void MiniMapCircle::OnPopulateMesh(engine::VertexHelper& mesh) {
    mesh.Clear();
    const engine::Material* material = GetMaterial().get();
    if (!material) return;
    const engine::Vector4 circle = material->GetVector("_Center");
    const engine::Rect rect = GetPixelAdjustedRect();
    const float limit = std::hypot(rect.width, rect.height);
    // The mesh is already cleared, so returning here leaves it empty. A rectangle of 30 by 40 has
    // a limit of 50: radius 50 is drawn, 51 is not.
    if (circle.z <= 0.0f || circle.z > limit) return;
    const float inner = std::max(0.0f, circle.z - thickness * 0.5f);
    const float outer = circle.z + thickness * 0.5f;
    const engine::Color32 colour(GetColor());
    const float cx = rect.x + circle.x;
    const float cy = rect.y + circle.y;
    // The bound is inclusive: pair 65 lands on the first pair's place and closes the ring.
    for (int i = 0; i <= Segments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / Segments;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        mesh.AddVert({cx + c * inner, cy + s * inner, 0.0f}, colour, {0.0f, 0.0f});
        mesh.AddVert({cx + c * outer, cy + s * outer, 0.0f}, colour, {1.0f, 1.0f});
        if (i == 0) continue;
        // For i = 1 the base is 2, giving triangles 0, 1, 3 and 0, 3, 2 between two neighbouring
        // pairs.
        const int base = 2 * i;
        mesh.AddTriangle(base - 2, base - 1, base + 1);
        mesh.AddTriangle(base - 2, base + 1, base);
    }
}

}  // namespace qk::main
