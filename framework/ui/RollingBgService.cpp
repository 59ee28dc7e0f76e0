// Scaling and moving the scrolling background's detail texture.
#include "framework/ui/RollingBgService.h"

#include "runtime/engine/time/Time.h"

namespace qk {
namespace {

constexpr const char* kDetailTexture = "_DetailTex";

}  // namespace

const std::shared_ptr<engine::Material>& RollingBgService::SetBGMaterial(const engine::Material* material) {
    m_BGMaterial = material ? std::make_shared<engine::Material>(*material) : std::make_shared<engine::Material>();
    return m_BGMaterial;
}

void RollingBgService::SetScale(float width, float height) {
    if (m_BGMaterial)
        m_BGMaterial->SetTextureScale(kDetailTexture, {DetailScalePerUnit * width, DetailScalePerUnit * height});
}

void RollingBgService::Update(float deltaTime) {
    const std::int64_t frame = engine::Time::FrameCount();
    if (!m_BGMaterial || frame == m_LastFrame) return;
    m_LastFrame = frame;
    const engine::Vector2 offset = m_BGMaterial->GetTextureOffset(kDetailTexture);
    m_BGMaterial->SetTextureOffset(kDetailTexture, {offset.x + Velocity.x * deltaTime, offset.y + Velocity.y * deltaTime});
}

}  // namespace qk
