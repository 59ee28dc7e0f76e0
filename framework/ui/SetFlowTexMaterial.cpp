// The shine's set-up from the image's sprite, its frame steps and the parameters it feeds the shader.
#include "framework/ui/SetFlowTexMaterial.h"

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Image.h"

namespace qk {

void SetFlowTexMaterial::Awake() {
    // A copy starts idle, with a material of its own.
    m_Started = false;
    m_Shining = false;
    engine::Graphic* graphic = GetComponent<engine::Graphic>();
    maskableGraphic = graphic;
    engine::Image* picture = dynamic_cast<engine::Image*>(graphic);
    if (!picture) return;
    image = picture;
    imageMat = std::make_shared<engine::Material>("FlowLight", shader);
    ReadSpriteRates();
    picture->SetMaterial(nullptr);
}

void SetFlowTexMaterial::ReadSpriteRates() {
    const engine::Image* picture = image.Get();
    if (!picture) return;
    const engine::Sprite& sprite = picture->GetSprite();
    if (sprite.IsEmpty() || sprite.textureSize.width <= 0 || sprite.textureSize.height <= 0) return;
    const auto textureWidth = static_cast<float>(sprite.textureSize.width);
    const auto textureHeight = static_cast<float>(sprite.textureSize.height);
    widthRate = static_cast<float>(sprite.rect.width) / textureWidth;
    heightRate = static_cast<float>(sprite.rect.height) / textureHeight;
    xOffsetRate = static_cast<float>(sprite.rect.x) / textureWidth;
    // Sprite rectangles count rows from the top; the shader's offsets from the bottom.
    yOffsetRate = static_cast<float>(sprite.textureSize.height - sprite.rect.y - sprite.rect.height) / textureHeight;
}

void SetFlowTexMaterial::Start() {
    m_Started = true;
    SetShader();
    if (moveTime > 0.0f) OnWaitAnim(moveTime);
}

void SetFlowTexMaterial::OnEnable() {
    // The first enabling comes before Start, which starts the shine itself.
    if (m_Started && moveTime > 0.0f) OnWaitAnim(moveTime);
}

void SetFlowTexMaterial::OnDisable() { StopShine(); }

void SetFlowTexMaterial::OnWaitAnim(float time) {
    StopShine();
    ReadSpriteRates();  // a sprite bound by atlas name may have arrived after set-up
    endMoveTime = time;
    if (engine::Image* picture = image.Get()) picture->SetMaterial(imageMat);
    nowTime = 0.0f;
    m_Shining = true;
    SlowLight();
}

void SetFlowTexMaterial::Update() {
    if (m_Shining) SlowLight();
}

void SetFlowTexMaterial::SlowLight() {
    if (nowTime < endMoveTime) {
        nowTime += engine::Time::DeltaTime();
        SetShader();
        return;
    }
    m_Shining = false;
    if (engine::Image* picture = image.Get()) picture->SetMaterial(nullptr);
}

// A shine cut short (disabled, or started over) takes its material off the image, so a disabled
// image never keeps a half-swept band.
void SetFlowTexMaterial::StopShine() {
    if (!m_Shining) return;
    m_Shining = false;
    engine::Image* picture = image.Get();
    if (picture && picture->GetMaterial() == imageMat) picture->SetMaterial(nullptr);
}

void SetFlowTexMaterial::SetShader() {
    length = engine::Mathf::Clamp(length, 0.0f, 0.5f);
    skewRadio = engine::Mathf::Clamp(skewRadio, 0.0f, 1.0f);
    if (!imageMat) return;
    imageMat->SetColor("_FlowlightColor", color);
    imageMat->SetFloat("_Power", power);
    imageMat->SetFloat("_MoveSpeed", speed);
    imageMat->SetFloat("_LargeWidth", largeWidth);
    imageMat->SetFloat("_LittleWidth", littleWidth);
    imageMat->SetFloat("_SkewRadio", skewRadio);
    imageMat->SetFloat("_Lengthlitandlar", length);
    imageMat->SetFloat("_MoveTime", nowTime);
    imageMat->SetFloat("_WidthRate", widthRate);
    imageMat->SetFloat("_HeightRate", heightRate);
    imageMat->SetFloat("_XOffset", xOffsetRate);
    imageMat->SetFloat("_YOffset", yOffsetRate);
}

void SetFlowTexMaterial::ReadFields(engine::TemplateFields& fields) {
    fields.Read("color", color);
    fields.Read("power", power);
    fields.Read("speed", speed);
    fields.Read("largeWidth", largeWidth);
    fields.Read("littleWidth", littleWidth);
    fields.Read("length", length);
    fields.Read("skewRadio", skewRadio);
    fields.Read("moveTime", moveTime);
    std::string kind;
    if (!fields.Read("shader", kind)) return;
    if (kind == "FlowLight") {
        shader = engine::ShaderKind::FlowLight;
    } else {
        fields.Error("shader", "has no shader '" + kind + "' (FlowLight)");
    }
}

}  // namespace qk
