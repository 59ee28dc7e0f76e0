// Moves mesh-rendered objects onto one shared sprite material, each keeping the picture it showed, so
// that they draw as plain sprites.
#pragma once

#include <memory>
#include <span>

#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace qk {

// Main thread only.
class ShaderHelper : public engine::Behaviour<ShaderHelper> {
public:
    // For each object in order: its mesh renderer takes SpriteDefaultMat, whose main texture becomes
    // the one the renderer's material had. An object without a mesh renderer is logged and skipped; a
    // gone one is skipped. All converted renderers share the one material, so its texture ends as the
    // last one's.
    void ConvertGradientMat(std::span<const engine::Ref<engine::GameObject>> list);

    std::shared_ptr<engine::Material> SpriteDefaultMat =
        std::make_shared<engine::Material>("Sprites-Default", engine::ShaderKind::SpriteDefault);
};

}  // namespace qk
