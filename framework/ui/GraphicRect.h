// GraphicRect: a UI graphic that draws nothing but takes pointer hits over its whole rectangle (an
// invisible click blocker, and what gives a pager its drag area).
#pragma once

#include "runtime/engine/ui/Graphic.h"

namespace engine {
class TemplateFields;
}

namespace qk {

class GraphicRect : public engine::Behaviour<GraphicRect, engine::Graphic> {
public:
    // No fields of its own.
    void ReadFields(engine::TemplateFields&) {}

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;
};

}  // namespace qk
