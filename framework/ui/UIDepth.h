// UIDepth: sets the drawing order of its object once: as an override-sorting canvas for UI, or as the
// sorting order of every renderer below it (particles and sprites shown over forms).
#pragma once

#include "runtime/engine/scene/Component.h"

namespace engine {
class TemplateFields;
}

namespace qk {

class UIDepth : public engine::Behaviour<UIDepth> {
public:
    int order = 0;
    bool isUI = false;

    // "order", "isUI".
    void ReadFields(engine::TemplateFields& fields);

protected:
    void Start() override;
};

}  // namespace qk
