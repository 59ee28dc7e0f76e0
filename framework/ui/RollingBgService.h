// The slowly scrolling background of the menus: one material whose detail texture ("_DetailTex") is
// scaled to the cover and moved on every frame, shared so the pattern runs on from screen to screen.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/QKInstance.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/render/Material.h"

namespace qk {

// Main thread only. The material is shared with the images that show it.
class RollingBgService : public QKInstance<RollingBgService> {
public:
    static constexpr float DetailScalePerUnit = 0.75f;  // detail texture repeats per unit of cover size

    // Keeps a copy of the material (a new default one for none) as BGMaterial and returns it. The
    // offset carries on: the next Update writes it onto the new material.
    const std::shared_ptr<engine::Material>& SetBGMaterial(const engine::Material* material);
    const std::shared_ptr<engine::Material>& BGMaterial() const { return m_BGMaterial; }
    // The detail texture's scale: DetailScalePerUnit x the size.
    void SetScale(float width, float height);
    void SetVelocity(engine::Vector2 velocity) { Velocity = velocity; }
    // Moves the detail texture's offset by Velocity x deltaTime (seconds), at most once per engine
    // frame however many covers call it. The offset grows without bound; the texture wraps.
    void Update(float deltaTime);
    engine::Vector2 Offset() const { return offset; }

    engine::Vector2 Velocity;  // texture units per second

protected:
    void InitData() override;

private:
    friend class QKInstance<RollingBgService>;
    RollingBgService() = default;

    std::shared_ptr<engine::Material> m_BGMaterial;
    std::int64_t frame = -1;  // engine frame of the last step
    int PropertyID = 0;       // "_DetailTex"
    engine::Vector2 offset;
};

}  // namespace qk
