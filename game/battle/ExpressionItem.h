// One lent face, tail or reaction instance: its pool path, what it shows, and the face's priority rule
// for the scene expressions (idle, eat and chew, kill, dead).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/battle/ExpressionTypes.h"
#include "runtime/engine/scene/Component.h"

namespace engine {
class MaterialPropertyBlock;
class SpriteRenderer;
}  // namespace engine

namespace skeleton {
class AnimationState;
class SkeletonAnimation;
class SkeletonGraphic;
}  // namespace skeleton

namespace qk::main {

class QKNewExpressionInfo;

// What an item is asked to show: the expression row, the kind of item, its starting animation, and
// whether it lives on the UI canvas.
struct ExpressionData {
    int Id = 0;
    SpineType Type1 = SpineType::Face;
    ExpressionType Type2 = ExpressionType::NormalExpression;
    bool UI = false;
};

// Sits on the root of the instance. Main thread only. An object without a skeletal animation ignores
// every animation request. The expression service lends it and takes it back through Unspawn.
class ExpressionItem : public engine::Behaviour<ExpressionItem> {
public:
    std::string path;  // the object path; the key of its pool
    ExpressionData Data;
    const QKNewExpressionInfo* mInfo = nullptr;  // the face's row; null for tails, reactions and unknown ids
    ExpressionSceneType currExpression = ExpressionSceneType::Idle;

    // Binds the data and starts its animation: a face loops the animation named like Type2, a tail
    // loops its skeleton's first animation, a reaction waits to be told.
    void SetData(const ExpressionData& data);
    // Loops the animation named like the type on track 0.
    void ChangeExpressionType(ExpressionType type);
    // The canvas twin's: finds its skeletal UI graphic on first use, then loops the animation named like
    // the type.
    void UIChangeExpressionType(ExpressionType type);
    // The face's rule: Kill, KillingSpree and Dead always play; nothing else interrupts them; Idle waits
    // for the face to be idle. One-shots return to idle (Eat through Masticate) unless the face is dead.
    void ChangeExpressionType(ExpressionSceneType type);
    // Plays name on track 0; callfunc runs once when that pass completes.
    void ChangeAnimation(std::string_view name, bool loop, std::function<void()> callfunc);
    // Puts the sprite's texture into the block as "_MainTex" and applies the block to the sprite.
    void ChangeMaterial(engine::MaterialPropertyBlock& block);
    // Back to Idle for the next user, then back to the expression service's pool.
    void Unspawn();
    const std::string& GetPath() const { return path; }

    // The animation state of the skeleton found among the children (the world one, else the canvas one
    // once UIChangeExpressionType found it); null without one.
    skeleton::AnimationState* State();

private:
    void LookUpComponents();
    void Play(std::string_view name, bool loop, std::function<void()> onComplete);
    void BackToIdle();
    // Plays name once on track 0, then goes on to `next` (AfterOneShot).
    void PlayThen(std::string_view name, ExpressionSceneType next);
    void AfterOneShot(ExpressionSceneType next);

    engine::Ref<skeleton::SkeletonAnimation> mSkeleton;
    engine::Ref<skeleton::SkeletonGraphic> mSkeletonGraphic;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool init = false;
};

}  // namespace qk::main
