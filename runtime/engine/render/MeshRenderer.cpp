// Mesh renderer: checks the mesh once per frame, then copies it into world units with the look's
// colour multiplied into the vertex colours.
#include "runtime/engine/render/MeshRenderer.h"

#include <algorithm>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"

namespace engine {

// Turns a MeshFilter's mesh into geometry in the frame's buffer. BuildGeometry leaves before
// opening a part when there is no filter, no triangle, a mesh that fails IsDrawable or an
// invisible look, so a skipped mesh adds nothing. IsDrawable has to come before the copy loops
// because they index colours and UVs by vertex without checks of their own.
bool MeshRenderer::IsDrawable(const Mesh& mesh) {
    const std::size_t count = mesh.vertices.size();
    const bool ok = mesh.uv.size() == count && (mesh.colors.empty() || mesh.colors.size() == count) &&
                    mesh.triangles.size() % 3 == 0 &&
                    std::all_of(mesh.triangles.begin(), mesh.triangles.end(),
                                [count](RenderIndex i) { return i >= 0 && static_cast<std::size_t>(i) < count; });
    // Once set, the flag stays set, so a later bad mesh on this renderer goes unlogged.
    if (!ok && !m_ReportedBadMesh) {
        Log::Error("MeshRenderer on '" + gameObject().Name() + "': the mesh's arrays do not match; not drawn");
        m_ReportedBadMesh = true;
    }
    return ok;
}

void MeshRenderer::BuildGeometry(MeshBuffer& out, const RenderBackend&) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    const Mesh& mesh = filter->GetMesh();
    if (mesh.triangles.empty() || !IsDrawable(mesh)) return;
    const SurfaceLook look = Look({}, m_Color);
    if (!look.IsVisible()) return;
    const Affine2D toWorld = WorldPlacement();
    const Color lookColor = look.color;
    out.BeginPart(look.texture, look.blend);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        const Color color = mesh.colors.empty() ? lookColor : mesh.colors[i] * lookColor;
        // Mesh UVs start at the bottom and buffer UVs at the top, so v is flipped: 0.25 becomes
        // 0.75.
        out.AddVertex(toWorld.Apply({p.x, p.y}), color, {mesh.uv[i].x, 1.0f - mesh.uv[i].y});
    }
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        out.AddTriangle(mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]);
    AppendOverlayPass(out, look);
}

}  // namespace engine
