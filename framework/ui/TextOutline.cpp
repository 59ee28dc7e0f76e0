// The outline effect: enlarging glyph triangles with their texture coordinates, and the materials
// shared by colour and width.
#include "framework/ui/TextOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/core/ProcessStateResets.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Graphic.h"

namespace qk {

// Draws text outlines by growing the mesh and swapping the material. Enabling requests the extra
// vertex channels, picks a material by colour and width, and refreshes the graphic; ModifyMesh
// then pushes each triangle's corners outwards, shifts their texture coordinates to match and
// stores the original texture box in uv1 and uv2. The vertex list is scratch space shared by all
// outlines and refilled on each call, so mesh changes must not overlap.
std::vector<engine::UIVertex> TextOutline::m_VetexList;
std::map<std::string, std::shared_ptr<engine::Material>> TextOutline::m_outlineMatDic;

namespace {

constexpr float kDegenerate = 1e-5f;

// Channels are rounded to three decimals, so colours that round alike share a key: 0.5001 and
// 0.5002 both give 0.500.
std::string MaterialKey(engine::Color color, int width) {
    char key[96];
    std::snprintf(key, sizeof key, "RGBA(%.3f, %.3f, %.3f, %.3f)|%d", color.r, color.g, color.b, color.a, width);
    return key;
}

engine::Vector2 Uv(const engine::UIVertex& v) { return v.uv0; }
engine::Vector2 Pos(const engine::UIVertex& v) { return {v.position.x, v.position.y}; }

}  // namespace

void TextOutline::OnEnable() {
    BaseMeshEffect::OnEnable();
    SetShaderChannels();
    SetParams();
    _Refresh();
}

void TextOutline::OnDisable() {
    BaseMeshEffect::OnDisable();
    // Only the graphic lets go of the material; mOutlineMat keeps its reference, and OnEnable
    // assigns a material again through SetParams.
    if (engine::Graphic* graphic = GetGraphic()) graphic->SetMaterial(nullptr);
}

void TextOutline::SetShaderChannels() {
    engine::Graphic* graphic = GetGraphic();
    engine::Canvas* canvas = graphic ? graphic->GetCanvas() : nullptr;
    if (!canvas) return;
    const unsigned wanted = engine::kShaderChannelTexCoord1 | engine::kShaderChannelTexCoord2;
    // Adds the missing bits to those already set, so channels requested by others on the same
    // canvas stay on. uv1 and uv2 travel in these two.
    if ((canvas->AdditionalShaderChannels() & wanted) != wanted)
        canvas->SetAdditionalShaderChannels(canvas->AdditionalShaderChannels() | wanted);
}

void TextOutline::SetParams() {
    engine::Graphic* graphic = GetGraphic();
    if (!graphic) return;
    if (OutlineWidth == 0) {
        graphic->SetMaterial(nullptr);
        return;
    }
    const std::string key = MaterialKey(OutlineColor, OutlineWidth);
    if (const auto shared = m_outlineMatDic.find(key); shared != m_outlineMatDic.end()) mOutlineMat = shared->second;
    if (OutlineMat && !mOutlineMat) {
        mOutlineMat = std::make_shared<engine::Material>("TextOutline " + key, OutlineMat->Kind());
        mOutlineMat->SetColor("_OutlineColor", OutlineColor);
        mOutlineMat->SetFloat("_OutlineWidth", static_cast<float>(OutlineWidth));
        m_outlineMatDic[key] = mOutlineMat;
    }
    if (mOutlineMat) graphic->SetMaterial(mOutlineMat);
}

void TextOutline::_Refresh() { RefreshGraphic(); }

void TextOutline::ModifyMesh(engine::VertexHelper& mesh) {
    if (!IsActiveAndEnabled()) return;
    mesh.GetUIVertexStream(m_VetexList);
    _ProcessVertices();
    // The stream already holds the whole mesh, so without this the enlarged triangles would be
    // added to the originals.
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(m_VetexList);
}

void TextOutline::_ProcessVertices() {
    const std::size_t count = m_VetexList.size();
    // Adding 3 on the left avoids the unsigned wrap that count - 3 would give on an empty list;
    // one or two leftover vertices stay unchanged.
    for (std::size_t i = 0; i + 3 <= count; i += 3) {
        engine::UIVertex& v1 = m_VetexList[i];
        engine::UIVertex& v2 = m_VetexList[i + 1];
        engine::UIVertex& v3 = m_VetexList[i + 2];
        const engine::Vector2 p1 = Pos(v1), p2 = Pos(v2), p3 = Pos(v3);
        const engine::Vector2 minPos = _Min(p1, p2, p3);
        const engine::Vector2 maxPos = _Max(p1, p2, p3);
        // The centre of the box, not the centroid: both triangles of a rectangular glyph have the
        // same box, so their shared corners move alike and the quad stays closed.
        const engine::Vector2 center{(minPos.x + maxPos.x) * 0.5f, (minPos.y + maxPos.y) * 0.5f};
        // Copies, because the loop below overwrites uv0 through the references while later corners
        // still need the original values.
        const engine::Vector2 u1 = Uv(v1), u2 = Uv(v2), u3 = Uv(v3);

        const engine::Vector2 d12 = (p2 - p1).Normalized();
        const engine::Vector2 d23 = (p3 - p2).Normalized();
        // Picks which of the first two edges runs across the glyph: directions (1, 0) and (0, -1)
        // give 1 > 0, so the first. The third edge is never looked at, so the diagonal is expected
        // there.
        const bool firstEdgeHorizontal = std::fabs(engine::Vector2::Dot(d12, {1.0f, 0.0f})) >
                                         std::fabs(engine::Vector2::Dot(d23, {1.0f, 0.0f}));
        const engine::Vector2 triX = firstEdgeHorizontal ? p2 - p1 : p3 - p2;
        const engine::Vector2 triY = firstEdgeHorizontal ? p3 - p2 : p2 - p1;
        const engine::Vector2 uvX = firstEdgeHorizontal ? u2 - u1 : u3 - u2;
        const engine::Vector2 uvY = firstEdgeHorizontal ? u3 - u2 : u2 - u1;
        const engine::Vector2 uvMin = _Min(u1, u2, u3);
        const engine::Vector2 uvMax = _Max(u1, u2, u3);
        // A triangle without extent along either edge cannot tell how far its texture moves: it keeps
        // its place and texture coordinates and only gets the glyph box.
        const bool degenerate = triX.Magnitude() <= kDegenerate || triY.Magnitude() <= kDegenerate;
        for (engine::UIVertex* vertex : {&v1, &v2, &v3}) {
            if (degenerate) {
                vertex->uv1 = uvMin;
                vertex->uv2 = uvMax;
                continue;
            }
            _SetNewPosAndUV(*vertex, OutlineWidth, center, triX, triY, uvX, uvY, uvMin, uvMax);
        }
    }
}

void TextOutline::_SetNewPosAndUV(engine::UIVertex& vertex, int outlineWidth, engine::Vector2 posCenter,
                                  engine::Vector2 triangleX, engine::Vector2 triangleY, engine::Vector2 uvX,
                                  engine::Vector2 uvY, engine::Vector2 uvMin, engine::Vector2 uvMax) {
    const auto width = static_cast<float>(outlineWidth);
    const float dx = vertex.position.x > posCenter.x ? width : -width;
    const float dy = vertex.position.y > posCenter.y ? width : -width;
    vertex.position.x += dx;
    vertex.position.y += dy;
    // The signs turn a move along the axes into a move along the edge: a triangleY of (0, -10)
    // gives sy = -1.
    const float sx = engine::Vector2::Dot(triangleX, {1.0f, 0.0f}) > 0.0f ? 1.0f : -1.0f;
    const float sy = engine::Vector2::Dot(triangleY, {0.0f, 1.0f}) > 0.0f ? 1.0f : -1.0f;
    // Moves the texture in proportion to the edge length. With width 1, corners (0, 10), (10, 10),
    // (10, 0) and coordinates (0.2, 0.6), (0.4, 0.6), (0.4, 0.4), the first corner goes to (-1,
    // 11) and its uv0 to (0.18, 0.62).
    vertex.uv0 = vertex.uv0 + uvX * (dx * sx / triangleX.Magnitude()) + uvY * (dy * sy / triangleY.Magnitude());
    vertex.uv1 = uvMin;
    vertex.uv2 = uvMax;
}

float TextOutline::_Min(float a, float b, float c) { return std::min({a, b, c}); }
float TextOutline::_Max(float a, float b, float c) { return std::max({a, b, c}); }
engine::Vector2 TextOutline::_Min(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    return {_Min(a.x, b.x, c.x), _Min(a.y, b.y, c.y)};
}
engine::Vector2 TextOutline::_Max(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    return {_Max(a.x, b.x, c.x), _Max(a.y, b.y, c.y)};
}

void TextOutline::ReadFields(engine::TemplateFields& fields) {
    fields.Read("OutlineColor", OutlineColor);
    fields.Read("OutlineWidth", OutlineWidth);
    std::string shader;
    if (!fields.Read("OutlineMat", shader)) return;
    if (shader == "TextOutline") {
        // SetParams takes only the shader kind from this material; colour and width go onto the
        // shared ones.
        OutlineMat = std::make_shared<engine::Material>("OutlineMat", engine::ShaderKind::TextOutline);
    } else {
        fields.Error("OutlineMat", "has no shader '" + shader + "' (TextOutline)");
    }
}

// Clearing drops just the map's references; a material still held by a component or graphic lives
// on.
const bool TextOutline::s_ResetAdded =
    ProcessStateResets::Add(ResetLayer::Framework, "TextOutline", [] { m_outlineMatDic.clear(); });

}  // namespace qk
