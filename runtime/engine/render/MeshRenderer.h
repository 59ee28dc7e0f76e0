// MeshFilter and MeshRenderer: a mesh in object space that another component fills (the skeletal
// animation writes its posed mesh here every frame) and the renderer that draws it through its
// material (texture "_MainTex", the block's over the material's).
#pragma once

#include <vector>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/render/Renderer.h"

namespace engine {

// Arrays of equal length per vertex (colours may be empty: white); triangles hold three vertex
// indices each. UVs have their origin at the texture's bottom-left, like sprite UV rects.
struct Mesh {
    std::vector<Vector3> vertices;  // object space; z is ignored when drawing
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<RenderIndex> triangles;

    // Keeps the capacity, so a mesh rebuilt every frame does not allocate.
    void Clear() {
        vertices.clear();
        colors.clear();
        uv.clear();
        triangles.clear();
    }
};

// Holds the mesh of its object; the mesh's writer and the renderer on the same object share it.
class MeshFilter : public Behaviour<MeshFilter> {
public:
    Mesh& GetMesh() { return m_Mesh; }
    const Mesh& GetMesh() const { return m_Mesh; }

private:
    Mesh m_Mesh;
};

// Draws the MeshFilter on its object; nothing without one. A mesh whose arrays disagree in length or
// whose triangles point past its vertices is not drawn (logged once per renderer).
class MeshRenderer : public Behaviour<MeshRenderer, Renderer> {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

    void BuildGeometry(MeshBuffer& out, const RenderBackend& backend) override;

private:
    bool IsDrawable(const Mesh& mesh);

    Color m_Color = Color::White();
    bool m_ReportedBadMesh = false;
};

}  // namespace engine
