// LineRenderer: a polyline drawn as a strip of tapering width with a start-to-end colour gradient,
// in world space or in its object's space, textured by its material (stretched along the line).
#pragma once

#include <span>
#include <vector>

#include "runtime/engine/render/LineGeometry.h"
#include "runtime/engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Behaviour<LineRenderer, Renderer> {
public:
    int PositionCount() const { return static_cast<int>(m_Positions.size()); }
    // New points start at the origin; dropped points are forgotten.
    void SetPositionCount(int count);
    // Out-of-range indices assert in debug builds; SetPosition ignores them, GetPosition answers zero.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Replaces the points (and their count).
    void SetPositions(std::span<const Vector3> positions) { m_Positions.assign(positions.begin(), positions.end()); }
    std::span<const Vector3> Positions() const { return m_Positions; }

    float StartWidth() const { return m_Style.startWidth; }
    void SetStartWidth(float width) { m_Style.startWidth = width; }
    float EndWidth() const { return m_Style.endWidth; }
    void SetEndWidth(float width) { m_Style.endWidth = width; }
    Color StartColor() const { return m_Style.startColor; }
    void SetStartColor(Color color) { m_Style.startColor = color; }
    Color EndColor() const { return m_Style.endColor; }
    void SetEndColor(Color color) { m_Style.endColor = color; }
    bool UseWorldSpace() const { return m_Style.useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_Style.useWorldSpace = world; }

    void BuildGeometry(MeshBuffer& out, const RenderBackend& backend) override;

private:
    std::vector<Vector3> m_Positions;
    LineStyle m_Style;
};

}  // namespace engine
