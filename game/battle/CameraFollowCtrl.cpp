// The battle camera's follow, zoom, tile-window check and shake.
#include "game/battle/CameraFollowCtrl.h"

#include <algorithm>

#include "framework/core/ProcessStateResets.h"
#include "game/battle/GameService.h"
#include "game/battle/MapService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"

namespace qk::main {
namespace {

// Steers the battle camera in each late update: it takes over the head's position, derives a
// target size from the player's scale, checks the tile window against that target and lets
// CameraZoomStep choose the next orthographic size. Every size passes through SetMainCameraSize,
// which keeps the lower bound and updates the map light. ZoomCamera only sets a flag that the next
// zoom calculation reads. A running shake suspends the whole update.
constexpr float kSnakeScaleUnit = 54.0f;
constexpr float kShakeSeconds = 1.0f;
constexpr float kCameraDepth = -10.0f;

}  // namespace

void CameraFollowCtrl::Awake() {
    Instance = this;
    camera = GetComponent<engine::Camera>();
    CanFollow = false;
    mEatProp = false;
    shake = false;
    if (const engine::Camera* view = camera.Get())
        mPixelSize = {static_cast<float>(view->PixelWidth()), static_cast<float>(view->PixelHeight())};
    // Must be read before the two calls below, because SetMainCameraSize clamps to it.
    basisSize = BattleTuning::Instance().CameraBasisSize;
    zoomFactor = 1.0f;
    temp_zoom = basisSize;
    ChangeSize(temp_zoom);
    SetMainCameraSize(temp_zoom);
}

void CameraFollowCtrl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

float CameraFollowCtrl::ZoomFor(const PlayerEntity& entity) {
    zoomFactor = entity.M_Scale / kSnakeScaleUnit;
    return BattleTuning::Instance().CameraTargetSize(entity.M_Scale, mEatProp);
}

void CameraFollowCtrl::LateUpdate() {
    // The shake tween owns the position meanwhile; following would overwrite its offsets.
    if (shake) return;
    if (CanFollow) {
        if (const engine::Transform* head = PlayerSnakeHead.Get()) {
            const engine::Vector3 at = head->Position();
            transform().SetPosition(engine::Vector3(at.x, at.y, at.z + kCameraDepth));
        }
    }
    engine::Camera* view = camera.Get();
    if (const PlayerEntity* entity = player.Get()) {
        temp_zoom = ZoomFor(*entity);
        // The window is checked for the target size, not for the size the camera has reached so
        // far.
        ChangeSize(temp_zoom);
        if (view) SetMainCameraSize(BattleTuning::Instance().CameraZoomStep(view->OrthographicSize(), temp_zoom));
    } else if (view && view->OrthographicSize() < basisSize) {
        SetMainCameraSize(basisSize);
    }
}

void CameraFollowCtrl::SetMainCameraSize(float size) {
    if (engine::Camera* view = camera.Get()) view->SetOrthographicSize(std::max(size, basisSize));
    MapService::Instance().UpdateLightSize();
}

void CameraFollowCtrl::ChangeSize(float zoom) {
    // Until the snakes may move the check acts at every call: a battle starts with the window its view
    // needs however many frames its loading took, and the 30-call rhythm runs from the battle's start.
    if (GameService::Instance().CanMove) {
        // num climbs from 0 to 29 over 29 calls that return here; the 30th resets it and does the
        // check.
        if (num < kWindowCheckPeriod - 1) {
            ++num;
            return;
        }
        num = 0;
    }
    const MapShowSize size = MapService::ShowSizeFor(zoom, mPixelSize.x, mPixelSize.y);
    num1 = size.y;
    num2 = size.x;
    MapService& map = MapService::Instance();
    if (map.ShowMapSize == size) return;
    map.ShowMapSize = size;
    if (PlayerEntity* entity = player.Get()) entity->ChangeMapNums();
}

void CameraFollowCtrl::SetPlayer(PlayerEntity* entity) {
    player = entity;
    // Null drops the head but leaves the camera size alone. A real player sets only the zoom;
    // PlayerSnakeHead and CanFollow are set separately.
    if (!entity) {
        PlayerSnakeHead.Reset();
        return;
    }
    temp_zoom = ZoomFor(*entity);
    SetMainCameraSize(temp_zoom);
}

void CameraFollowCtrl::ZoomCamera(CameraZoomType zoomType) {
    if (zoomType == CameraZoomType::Large) {
        mEatProp = true;
    } else if (zoomType == CameraZoomType::Normal) {
        mEatProp = false;
    }
}

void CameraFollowCtrl::ShakePosition() {
    // Without a tween manager nothing would end the shake.
    if (!tween::TweenManager::Current()) return;
    shake = true;
    // A checked reference, since the camera may be gone when the tween completes.
    const engine::Ref<CameraFollowCtrl> self(*this);
    const tween::Tween shaking =
        tween::ShakePosition(transform(), kShakeSeconds, {engine::Vector3(20.0f, 15.0f, 0.0f), 10, 90.0f, true})
            .OnComplete([self] {
                if (CameraFollowCtrl* ctrl = self.Get()) ctrl->shake = false;
            });
    // An invalid tween has no completion to wait for, and a flag left set would stop LateUpdate
    // for good.
    if (!shaking.IsValid()) shake = false;
}

namespace {
const bool kResetAdded =
    ProcessStateResets::Add(ResetLayer::Game, "CameraFollowCtrl", [] { CameraFollowCtrl::Instance = nullptr; });
}  // namespace

}  // namespace qk::main
