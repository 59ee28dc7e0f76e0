// Scaling and moving the scrolling background's detail texture.
#include "framework/ui/RollingBgService.h"

#include "runtime/engine/render/ShaderProperty.h"
#include "runtime/engine/time/Time.h"

namespace qk {

// Keeps one running offset and writes it, along with a scale, into whichever material is held.
// InitData sets the property id that SetScale and Update write through, so it has to run before
// either of them.
void RollingBgService::InitData() {
    Velocity = {0.25f, 0.25f};
    PropertyID = engine::Shader::PropertyToID("_DetailTex");
    offset = {};
}

const std::shared_ptr<engine::Material>& RollingBgService::SetBGMaterial(const engine::Material* material) {
    m_BGMaterial = material ? std::make_shared<engine::Material>(*material) : std::make_shared<engine::Material>();
    return m_BGMaterial;
}

void RollingBgService::SetScale(float width, float height) {
    if (m_BGMaterial) m_BGMaterial->SetTextureScale(PropertyID, {DetailScalePerUnit * width, DetailScalePerUnit * height});
}

void RollingBgService::Update(float deltaTime) {
    const std::int64_t now = engine::Time::FrameCount();
    if (now == frame) return;
    frame = now;
    // The offset advances even while no material is held. At the starting velocity a deltaTime of
    // 0.02 adds 0.25 x 0.02 = 0.005 on each axis.
    offset = {offset.x + Velocity.x * deltaTime, offset.y + Velocity.y * deltaTime};
    if (m_BGMaterial) m_BGMaterial->SetTextureOffset(PropertyID, offset);
}

}  // namespace qk
