// The round wall of the survival mode's safe area: a red circle (the current safe area, outside which
// every snake dies at once) and a blue one (the next safe area announced). On a reduction the red circle
// moves and shrinks onto the blue one over SafeAreaReduceTime seconds.
#pragma once

#include <vector>

#include "framework/core/Entity.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

namespace qk::main {

class BaseCharacterEntity;

// Shown once per survival battle from the template of entity row 4002, centred on the map: the picture on
// the root and the children "RedBorder" and "BlueBorder", each drawn as a ring. Sizes are diameters in
// world units. Main thread only.
class BorderRoundEntity : public engine::Behaviour<BorderRoundEntity, qk::Entity> {
public:
    static constexpr float offset = 6000.0f;  // every circle sprite is drawn this much larger, u

    // The head lies strictly outside the red circle (a head exactly on it is inside).
    bool IsHit(const BaseCharacterEntity& entity) const;
    // Kills the player's snake, then every shown snake of the battle service (a snapshot scanned from last
    // to first) whose head is outside the red circle; invincibility does not protect.
    void CheckSnakeHitBorder();

    float BorderSize() const { return mBorderSize; }
    float TargetSize() const { return targetBorderSize; }
    // The safe area's centre: the map centre until the first reduction, then the last reduction's target.
    engine::Vector3 CenterPosition() const { return mTargetCenter; }
    // The world position of the red circle, which the kill test uses.
    engine::Vector3 RedCenter() const;
    bool IsReducing() const { return needChange; }

    void OnInit(EntityUserData userData) override;
    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void OnSafeAreaShow();
    void OnSafeAreaReduce(engine::Vector3 center);
    void SetRadius(engine::SpriteRenderer* sprite, float diameter) const;
    void Unsubscribe();

    engine::Ref<engine::SpriteRenderer> mBgSprite;
    engine::Ref<engine::SpriteRenderer> mRedSprite;
    engine::Ref<engine::SpriteRenderer> mBlueSprite;
    float MapCount = 0.0f;          // diameter of the target circle, tiles
    float mBorderSize = 0.0f;       // current red diameter
    float lastBorderSize = 0.0f;    // red diameter when the running reduction began
    float targetBorderSize = 0.0f;  // blue diameter
    float targetTime = 0.0f;        // game time the running reduction ends, s
    bool needChange = false;
    tween::Tween DOMoveTweener;
    engine::Vector3 mTargetCenter;
    appfw::EventComponent* mEvents = nullptr;  // the component subscribed to, from show to hide
    appfw::EventToken mShowToken = 0;
    appfw::EventToken mReduceToken = 0;
    // Reused every frame so the scan allocates nothing once it has grown.
    std::vector<engine::Ref<BaseCharacterEntity>> mSnapshot;
};

}  // namespace qk::main
