// Shadow and Outline: copies of the triangle list, offset and tinted, ahead of the original.
#include "runtime/engine/ui/Shadow.h"

#include "runtime/engine/math/Mathf.h"

namespace engine {
namespace {
// Each effect flattens the mesh into a triangle list held in one shared buffer, overwrites the
// originals with tinted copies, appends the originals after them and rebuilds the mesh from the
// result. Since later triangles draw on top, the graphic ends up above its copies. Using the
// buffer for anything else during a ModifyMesh call would corrupt the list.
constexpr float kMaxEffectDistance = 600.0f;
}

void Shadow::SetEffectColor(Color color) {
    m_EffectColor = color;
    RefreshGraphic();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    m_EffectDistance = {Mathf::Clamp(distance.x, -kMaxEffectDistance, kMaxEffectDistance),
                        Mathf::Clamp(distance.y, -kMaxEffectDistance, kMaxEffectDistance)};
    RefreshGraphic();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    m_UseGraphicAlpha = value;
    RefreshGraphic();
}

std::vector<UIVertex>& Shadow::Scratch() {
    static std::vector<UIVertex> scratch;
    return scratch;
}

void Shadow::ApplyShadow(std::vector<UIVertex>& vertices, int start, int end, Vector2 offset) const {
    const Color32 tint(m_EffectColor);
    for (int i = start; i < end; ++i) {
        UIVertex copy = vertices[static_cast<std::size_t>(i)];
        // Appended before the edits below, so the untouched original moves to the end while slot i
        // receives the copy.
        vertices.push_back(copy);
        copy.position.x += offset.x;
        copy.position.y += offset.y;
        Color32 color = tint;
        // The product is computed as an int and cannot overflow a byte: 128 * 128 / 255 gives 64.
        if (m_UseGraphicAlpha) color.a = static_cast<std::uint8_t>(tint.a * copy.color.a / 255);
        copy.color = color;
        vertices[static_cast<std::size_t>(i)] = copy;
    }
}

void Shadow::ModifyMesh(VertexHelper& mesh) {
    std::vector<UIVertex>& vertices = Scratch();
    mesh.GetUIVertexStream(vertices);
    ApplyShadow(vertices, 0, static_cast<int>(vertices.size()), m_EffectDistance);
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(vertices);
}

void Outline::ModifyMesh(VertexHelper& mesh) {
    std::vector<UIVertex>& vertices = Scratch();
    mesh.GetUIVertexStream(vertices);
    const Vector2 d = EffectDistance();
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    // Each pass turns the originals (the last block) into copies and appends the originals again.
    int start = 0;
    // With 6 vertices the passes cover [0, 6), [6, 12), [12, 18) and [18, 24), leaving 30 with the
    // originals in the last 6.
    for (const Vector2 offset : offsets) {
        const int end = static_cast<int>(vertices.size());
        ApplyShadow(vertices, start, end, offset);
        start = end;
    }
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(vertices);
}

}  // namespace engine
