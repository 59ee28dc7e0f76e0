// The wardrobe's showcase snake: a display-only snake far below the arena that swims to the right with
// a gentle wiggle, filmed by the model camera, and wears whatever the wardrobe pages preview.
#pragma once

#include "game/battle/BaseCharacterEntity.h"
#include "game/wardrobe/NewShowSnakeSkinData.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/math/Vector2.h"

namespace qk::main {

class ModelCameraFollowCtrl;

// Main thread only. Shown in the group "Player" with a ModelSnakeEntityData (skin 0 or below: the worn
// skin); never one of the battle's snakes. While shown it follows the wardrobe channel (6006) and hides
// itself on the render-change event HideEntity.
class ModelSnakeEntity : public engine::Behaviour<ModelSnakeEntity, BaseCharacterEntity> {
public:
    static constexpr int ReactionPage = 4;  // the wardrobe page whose opening starts the emotes

    int m_ExpressionId = 0;  // the face loaded on head and tail
    int trunFactor = 1;      // +1 or -1: where the wiggle goes
    NewShowSnakeSkinData mShowSnakeSkinData;

    // One frame of the wiggle: y turns back at +-maxShake and moves by step x factor (per frame, not
    // per second).
    static void StepWiggle(engine::Vector2& direction, int& factor, float maxShake, float step);

    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    bool IsBattleSnake() const override { return false; }

private:
    // The model camera's follower; null when the scene has none.
    static ModelCameraFollowCtrl* CameraFollow();
    // "SelectSkin", "ChangeSkin": the previewed skin.
    void WearPreviewedSkin();
    // "CustomizeSkin": the scratch colours, plain head and tail.
    void WearScratchColours();
    void ChangeSelectFace(int type);
    void ChangeReactionGroup(int groupId);
    void StopReactions();
    void StartFollowing();

    void OnWardrobeNotice(appfw::EventSender sender, const QKEventArgs& e);
    void Subscribe();
    void Unsubscribe();

    appfw::EventComponent* mEvents = nullptr;  // the component subscribed to, from show to hide
    appfw::EventToken m_RenderToken = 0;
};

}  // namespace qk::main
