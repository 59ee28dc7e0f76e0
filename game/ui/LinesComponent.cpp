// Finding the four line sprites and turning them each frame.
#include "game/ui/LinesComponent.h"

#include <cmath>
#include <string>

#include "framework/core/QKDebug.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main {

// Turns up to four child sprites according to their own local positions. Start looks the sprites
// up once, so children added later are not picked up; a slot without a child or without a sprite
// stays empty, and Update skips it.
void LinesComponent::Start() {
    for (std::size_t i = 0; i < lineSprites.size(); ++i) {
        const int child = static_cast<int>(i);
        lineSprites[i] = child < transform().ChildCount()
                             ? transform().GetChild(child).gameObject().GetComponent<engine::SpriteRenderer>()
                             : nullptr;
    }
}

void LinesComponent::Update() {
    for (const engine::Ref<engine::SpriteRenderer>& line : lineSprites) {
        engine::SpriteRenderer* sprite = line.Get();
        if (!sprite) continue;
        engine::Transform& place = sprite->transform();
        const engine::Vector3 p = place.LocalPosition();
        // atan2 gives radians, and 57.29578 (180 / pi) makes them degrees. With offset 0.35, a
        // line at (0.35, 0) gets atan2(0.35, 0.35), which is 45 degrees; one straight above, with
        // x 0, gets 90 without any division by zero.
        const float angle = std::atan2(p.y + offset, p.x) * 57.29578f;
        place.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
        // The text is only made while debugging, so a steady frame allocates nothing.
        if (QKDebug::IsDeBug()) QKDebug::Log(">>>>angle " + std::to_string(angle), "FFCC00");
    }
}

void LinesComponent::ReadFields(engine::TemplateFields& fields) { fields.Read("offset", offset); }

}  // namespace qk::main
