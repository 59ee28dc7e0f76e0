// Graphic: the base of every UI component that draws: colour, material, the mesh it builds in its
// rectangle (rewritten by the mesh modifiers on its object), dirty flags and the pointer hit test.
#pragma once

#include <memory>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/TextureId.h"
#include "runtime/engine/ui/RaycastFilter.h"
#include "runtime/engine/ui/UIBehaviour.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
namespace detail {
class CanvasWalk;
}

// The mesh is built lazily: setters only mark it dirty, and the UI system rebuilds dirty graphics once
// per frame before drawing (Mesh() rebuilds on demand, for tests and effects). A rebuild runs
// OnPopulateMesh, then every enabled IMeshModifier component on the object in component order.
class Graphic : public UIBehaviour {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color);
    // The material, shared with other graphics and renderers; null draws like the default sprite
    // material. The canvas draws its shader kind as the renderers do (SurfaceLook.h): "_Color" and
    // visibility tint the vertex colours, brightness adds an additive pass, Additive blends additively,
    // ScrollingDetail lays "_DetailTex" over the graphic's rectangle; CircleRing is not drawn on UI.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }
    // The texture the mesh's uv0 refers to; none draws the vertex colours alone.
    virtual TextureId MainTexture() const { return {}; }
    // Graphics whose triangles use several textures name them by slot (UIVertex::textureSlot).
    virtual int TextureCount() const { return 1; }
    virtual TextureId TextureAt(int slot) const { return MainTexture(); }

    // Whether pointer events may stop at this graphic (the event system tests only these).
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }
    // Whether masks above clip and cull this graphic.
    bool Maskable() const { return m_Maskable; }
    void SetMaskable(bool value) { m_Maskable = value; }

    // The custom hit test: whether a pointer at this screen point, already inside the rectangle, hits
    // this graphic (not its children). Always true here; holes, alpha tests and polygon buttons
    // override it.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const { return true; }
    // This graphic's own test, then the filters (ICanvasRaycastFilter: masks, canvas groups) on this
    // object and above it, up to the first canvas with override sorting or the root; false as soon as
    // one refuses.
    bool Raycast(Vector2 screenPoint, const Camera* camera) const;
    // What the event system asks: active, enabled, a raycast target, the point inside the rectangle,
    // and Raycast.
    bool HitTest(Vector2 screenPoint, const Camera* camera) const;
    // The place of this graphic in its canvas's drawing order at the last frame (0 first), -1 when it
    // was not drawn. Later event handling sorts hits by it.
    int Depth() const { return m_Depth; }

    // The nearest enabled canvas on this object or above; nullptr when there is none.
    Canvas* GetCanvas() const;
    // The rectangle the mesh fills (the RectTransform's rectangle; no pixel snapping).
    Rect GetPixelAdjustedRect() const;

    void SetAllDirty();
    // Virtual: graphics whose mesh depends on markup they parse (inline images) refresh it here.
    virtual void SetVerticesDirty() { m_VerticesDirty = true; }
    // Asks the layout above to run again (preferred sizes changed).
    void SetLayoutDirty();
    bool IsVerticesDirty() const { return m_VerticesDirty; }

    // The mesh in local space, rebuilt first when dirty.
    const VertexHelper& Mesh();
    // Rebuilds the mesh now when dirty.
    void Rebuild();

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    // Fills the mesh for the current rectangle. The base fills the rectangle in the colour.
    virtual void OnPopulateMesh(VertexHelper& mesh);
    void OnEnable() override { SetAllDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

private:
    friend class detail::CanvasWalk;

    Color m_Color = Color::White();
    std::shared_ptr<Material> m_Material;
    bool m_RaycastTarget = true;
    bool m_Maskable = true;
    bool m_VerticesDirty = true;
    int m_Depth = -1;
    VertexHelper m_Mesh;
};

// Adds a quad (two triangles) with corners at posMin and posMax and texture coordinates from uvMin to uvMax.
void AddQuad(VertexHelper& mesh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax);

}  // namespace engine
