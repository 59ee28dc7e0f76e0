// The round mini map's circle mask: a graphic that draws a ring where its material's "_Center"
// (x, y, radius, 0) puts it, in its rectangle's units from the rectangle's lower-left corner.
#pragma once

#include <memory>

#include "runtime/engine/ui/Graphic.h"

namespace engine {
class TemplateFields;
}

namespace qk::main {

// Wakes with a material of its own, so that each circle has its own "_Center". A
// circle wider than the rectangle's diagonal sets no limit there and draws nothing. Main thread only.
class MiniMapCircle : public engine::Behaviour<MiniMapCircle, engine::Graphic> {
public:
    static constexpr int Segments = 64;

    float thickness = 3.0f;  // ring width, rectangle units

    // Redraws after the material's "_Center" changed.
    void Refresh() { SetVerticesDirty(); }

    // "color", "thickness".
    void ReadFields(engine::TemplateFields& fields);

protected:
    void Awake() override;
    void OnPopulateMesh(engine::VertexHelper& mesh) override;
};

}  // namespace qk::main
