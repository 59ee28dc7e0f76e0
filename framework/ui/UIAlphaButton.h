// UIAlphaButton: makes presses on the nearly transparent pixels of its image (alpha below 0.5) pass
// through to what lies below, so irregular buttons only take presses on what they show.
#pragma once

#include "runtime/engine/scene/Component.h"

namespace engine {
class TemplateFields;
}

namespace qk {

class UIAlphaButton : public engine::Behaviour<UIAlphaButton> {
public:
    static constexpr float kAlphaThreshold = 0.5f;

    void ReadFields(engine::TemplateFields&) {}

protected:
    void Start() override;
};

}  // namespace qk
