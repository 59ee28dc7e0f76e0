// The move of each listed mesh renderer onto the shared sprite material.
#include "framework/ui/ShaderHelper.h"

#include <string>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/MeshRenderer.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk {

// Walks the list once and moves each object's mesh renderer onto SpriteDefaultMat, carrying over
// its main texture.
void ShaderHelper::ConvertGradientMat(std::span<const engine::Ref<engine::GameObject>> list) {
    for (const engine::Ref<engine::GameObject>& entry : list) {
        engine::GameObject* object = entry.Get();
        if (!object) continue;
        auto* renderer = object->GetComponent<engine::MeshRenderer>();
        if (!renderer) {
            engine::Log::Error(object->Name() + "身上没有挂在MeshRenderer组件");
            continue;
        }
        const std::shared_ptr<engine::Material>& current = renderer->SharedMaterial();
        // The old texture is read before the renderer is switched, since afterwards its material
        // is the shared one. A renderer without a material writes a default TextureId.
        SpriteDefaultMat->SetMainTexture(current ? current->MainTexture() : engine::TextureId{});
        renderer->SetSharedMaterial(SpriteDefaultMat);
    }
}

}  // namespace qk
