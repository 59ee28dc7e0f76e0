// The model camera's target: made, shown, and released.
#include "game/battle/ShowcasePicture.h"

#include "game/battle/ModelCameraFollowCtrl.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/progression/PlayerService.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/RawImage.h"

namespace qk::main {

ShowcasePicture::~ShowcasePicture() { Release(); }

void ShowcasePicture::Show(engine::RawImage* image) {
    engine::Camera* camera = PlayerService::Instance().ModelCamera();
    if (!camera) return;
    if (!camera->HasTargetTexture()) {
        Release();
        engine::Engine* running = engine::Engine::Current();
        if (running) {
            m_Texture = engine::RenderTexture::Create(running->Renderer(), Size, Name);
        } else {
            engine::Log::Error("ShowcasePicture: no engine runs; the form shows no showcase picture.");
        }
        if (m_Texture.IsCreated()) camera->SetTargetTexture(m_Texture);
    }
    const engine::RenderTexture& target = camera->TargetTexture();
    if (image) image->SetTexture(target.texture, target.size);
    // Over the showcase snake's start until it follows the grown body, so it films nothing of the home
    // screen at the origin meanwhile.
    camera->transform().SetPosition({0.0f, ModelSnakeEntityData::ShowcaseY, -ModelCameraFollowCtrl::ViewerDistance});
    camera->gameObject().SetActive(true);
}

void ShowcasePicture::Hide() {
    PlayerService::Instance().HideModelCamera();
    Release();
}

void ShowcasePicture::Release() {
    if (!m_Texture.IsCreated()) return;
    // The engine that made the texture is the one running; without one the backend is gone with it.
    if (engine::Engine* running = engine::Engine::Current()) m_Texture.Release(running->Renderer());
    m_Texture = {};
}

}  // namespace qk::main
