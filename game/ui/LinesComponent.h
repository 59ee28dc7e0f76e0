// LinesComponent: a decoration of four line sprites that each turn to point from a spot just below
// their parent's origin toward their own place, every frame.
#pragma once

#include <array>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
class TemplateFields;
}

namespace qk::main {

class LinesComponent : public engine::Behaviour<LinesComponent> {
public:
    float offset = 0.35f;  // how far below the origin the lines point from
    std::array<engine::Ref<engine::SpriteRenderer>, 4> lineSprites;  // the first four children's, at start

    // "offset".
    void ReadFields(engine::TemplateFields& fields);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace qk::main
