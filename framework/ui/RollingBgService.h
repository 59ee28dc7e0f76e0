// The slowly scrolling background of the full-screen covers: one material whose detail texture
// ("_DetailTex") is scaled to the cover and moved on every frame.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/Singleton.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/render/Material.h"

namespace qk {

// Main thread only. The material is shared with the images that show it.
class RollingBgService : public Singleton<RollingBgService> {
public:
    static constexpr float DetailScalePerUnit = 0.75f;  // detail texture repeats per unit of cover size

    // Keeps a copy of the material (a new default one for none) as BGMaterial and returns it.
    const std::shared_ptr<engine::Material>& SetBGMaterial(const engine::Material* material);
    const std::shared_ptr<engine::Material>& BGMaterial() const { return m_BGMaterial; }
    // The detail texture's scale: DetailScalePerUnit x the size.
    void SetScale(float width, float height);
    // Moves the detail texture's offset by Velocity x deltaTime (seconds), at most once per engine
    // frame however many covers call it.
    void Update(float deltaTime);

    engine::Vector2 Velocity{0.25f, 0.25f};  // texture units per second

private:
    std::shared_ptr<engine::Material> m_BGMaterial;
    std::int64_t m_LastFrame = -1;
};

}  // namespace qk
