// SetFlowTexMaterial: a shine that sweeps across a UI image for a set time: while it runs the image
// draws with a flow-light material fed the shine's parameters every frame, then plainly again.
#pragma once

#include <memory>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Graphic;
class Image;
class TemplateFields;
}

namespace qk {

class SetFlowTexMaterial : public engine::Behaviour<SetFlowTexMaterial> {
public:
    engine::ShaderKind shader = engine::ShaderKind::FlowLight;
    engine::Color color{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    float power = 0.55f;
    float speed = 5.0f;
    float largeWidth = 0.003f;
    float littleWidth = 0.0003f;
    float length = 0.1f;     // kept within [0, 0.5]
    float skewRadio = 0.2f;  // kept within [0, 1]
    float moveTime = 0.0f;   // seconds of one shine; 0 or less: no automatic shine
    // The sprite's part of its texture, as fractions of the texture's size (lower-left corner).
    float widthRate = 1.0f;
    float heightRate = 1.0f;
    float xOffsetRate = 0.0f;
    float yOffsetRate = 0.0f;
    float nowTime = 0.0f;
    float endMoveTime = 0.0f;

    // Starts one shine of `time` seconds (a running one starts over).
    void OnWaitAnim(float time);
    // Writes every parameter onto the shine material.
    void SetShader();
    bool IsShining() const { return m_Shining; }
    const std::shared_ptr<engine::Material>& ImageMat() const { return imageMat; }

    // "color", "power", "speed", "largeWidth", "littleWidth", "length", "skewRadio", "moveTime",
    // "shader" (a shader kind name: "FlowLight").
    void ReadFields(engine::TemplateFields& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // One frame of the shine: its time advances, or, once up, the plain image comes back.
    void SlowLight();
    void StopShine();
    // The rates from the image's sprite (kept when it has none yet).
    void ReadSpriteRates();

    engine::Ref<engine::Graphic> maskableGraphic;
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Material> imageMat;
    bool m_Started = false;
    bool m_Shining = false;
};

}  // namespace qk
