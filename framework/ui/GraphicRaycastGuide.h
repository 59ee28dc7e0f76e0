// GraphicRaycastGuide: an empty marker component that templates carry on the tutorial's guide
// objects; it has no fields and no behaviour.
#pragma once

#include "runtime/engine/scene/Component.h"

namespace engine {
class TemplateFields;
}

namespace qk {

class GraphicRaycastGuide : public engine::Behaviour<GraphicRaycastGuide> {
public:
    void ReadFields(engine::TemplateFields&) {}
};

}  // namespace qk
