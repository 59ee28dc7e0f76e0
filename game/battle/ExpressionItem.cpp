// The lent animated item and the face's priority rule.
#include "game/battle/ExpressionItem.h"

#include <string>
#include <utility>
#include <vector>

#include "game/battle/ExpressionDao.h"
#include "game/data/tables/QKNewExpressionInfo.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/MeshRenderer.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/skeleton/SkeletonComponent.h"

namespace qk::main {
namespace {

// Plays the clips of one lent face or tail and decides which scene may replace another. SetData
// prepares the item for its new user, then scene changes pass through a priority check before they
// reach the skeleton. One-shot clips chain through completion handlers: Eat leads to Masticate,
// and Masticate to Idle. The current scene is kept on the item between uses, so Unspawn must reset
// it before the instance goes back to its pool.
std::string_view NameOf(ExpressionType type) {
    // Indexed by the enum's value, so the order must follow ExpressionType: value 3 gives "Hit1".
    // Valid values are 0 to 8; nothing checks the index.
    static constexpr std::string_view kNames[] = {"NormalExpression", "Eat",          "Angry",
                                                  "Hit1",             "Hit2",         "KillingSpree",
                                                  "Masticate",        "Sarcasm",      "Vectory"};
    return kNames[static_cast<int>(type)];
}

// A uniform pick from the face's own stream; none from an empty list.
std::string_view DrawClip(const std::vector<std::string>& names) {
    if (names.empty()) return {};
    // The upper bound has to be exclusive: three names must give 0, 1 or 2. The empty list is
    // turned away above, as it has no valid index.
    const int index = ExpressionDao::Instance().LooksRandom().Range(0, static_cast<int>(names.size()));
    return names[static_cast<std::size_t>(index)];
}

// Scenes in this set may replace whatever is playing, and while one of them is current the other
// scenes are refused.
bool Interrupts(ExpressionSceneType type) {
    return type == ExpressionSceneType::Kill || type == ExpressionSceneType::KillingSpree ||
           type == ExpressionSceneType::Dead;
}

}  // namespace

void ExpressionItem::SetData(const ExpressionData& data) {
    Data = data;
    spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    // Canvas items skip this, as their skeleton is a SkeletonGraphic, which UIChangeExpressionType
    // looks up.
    if (!Data.UI) LookUpComponents();
    switch (Data.Type1) {
        case SpineType::Face:
            // The row is kept because its Kill and Dead lists supply the clips for those scenes.
            mInfo = ExpressionDao::Instance().GetExpressionInfo(Data.Id);
            ChangeExpressionType(Data.Type2);
            break;
        case SpineType::Tail:
            // Clears the row a previous use may have left. A tail loops its skeleton's first clip,
            // whatever its name, and stays still if there is none.
            mInfo = nullptr;
            if (skeleton::AnimationState* state = State(); state && state->Data() && state->Data()->ClipCount() > 0)
                state->SetAnimation(state->Data()->Clip(0).name, true);
            break;
        case SpineType::Reaction:
            break;
    }
}

void ExpressionItem::LookUpComponents() {
    if (init) return;
    // Set before the search, so an instance without a skeleton is not searched again at each
    // reuse.
    init = true;
    mSkeleton = gameObject().GetComponentInChildren<skeleton::SkeletonAnimation>(true);
    if (!mSkeleton) return;
    if (auto* mesh = gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) mesh->SetSortingOrder(1);
}

skeleton::AnimationState* ExpressionItem::State() {
    // The world skeleton wins over the canvas one; with neither, the result is null and the play
    // methods do nothing.
    if (skeleton::SkeletonAnimation* animation = mSkeleton.Get()) return &animation->State();
    skeleton::SkeletonGraphic* graphic = mSkeletonGraphic.Get();
    return graphic ? &graphic->State() : nullptr;
}

void ExpressionItem::UIChangeExpressionType(ExpressionType type) {
    if (!mSkeletonGraphic) mSkeletonGraphic = gameObject().GetComponentInChildren<skeleton::SkeletonGraphic>(true);
    if (mSkeletonGraphic) Play(NameOf(type), true, {});
}

// Loops the clip directly: it neither asks the priority rule nor changes currExpression, unlike
// the scene overload below.
void ExpressionItem::ChangeExpressionType(ExpressionType type) { Play(NameOf(type), true, {}); }

void ExpressionItem::ChangeExpressionType(ExpressionSceneType type) {
    const ExpressionSceneType c = currExpression;
    if (!Interrupts(type)) {
        if (Interrupts(c)) return;
        // Idle may not cut a running scene short: asked for during Eat it is dropped, and the Eat
        // chain finds its own way back. Eat during Masticate does pass and starts the chain anew.
        if (type == ExpressionSceneType::Idle && c != ExpressionSceneType::Idle) return;
    }
    currExpression = type;
    if (!State()) return;
    switch (type) {
        case ExpressionSceneType::Idle:
            Play("NormalExpression", true, {});
            break;
        case ExpressionSceneType::Kill:
            PlayThen(mInfo ? DrawClip(mInfo->Kill()) : std::string_view{}, ExpressionSceneType::Idle);
            break;
        case ExpressionSceneType::KillingSpree:
            PlayThen("KillingSpree", ExpressionSceneType::Idle);
            break;
        case ExpressionSceneType::Dead:
            // Played once with no follow-up, so the end of the clip does not lead the face back to
            // Idle.
            Play(mInfo ? DrawClip(mInfo->Dead()) : std::string_view{}, false, {});
            break;
        case ExpressionSceneType::Eat:
            PlayThen("Eat", ExpressionSceneType::Masticate);
            break;
        case ExpressionSceneType::Masticate:
            PlayThen("Masticate", ExpressionSceneType::Idle);
            break;
        case ExpressionSceneType::Tail:
            break;
    }
}

void ExpressionItem::AfterOneShot(ExpressionSceneType next) {
    // A dead face ignores the end of an earlier one-shot.
    if (currExpression == ExpressionSceneType::Dead) return;
    if (next == ExpressionSceneType::Idle) {
        // Goes around ChangeExpressionType, which would refuse Idle here because the finished
        // scene, such as Kill or Masticate, is still the current one.
        BackToIdle();
    } else {
        ChangeExpressionType(next);
    }
}

void ExpressionItem::BackToIdle() {
    currExpression = ExpressionSceneType::Idle;
    Play("NormalExpression", true, {});
}

// Leaves currExpression alone, so the priority rule goes on judging by the scene set before.
void ExpressionItem::ChangeAnimation(std::string_view name, bool loop, std::function<void()> callfunc) {
    Play(name, loop, std::move(callfunc));
}

void ExpressionItem::Play(std::string_view name, bool loop, std::function<void()> onComplete) {
    skeleton::AnimationState* state = State();
    // With no skeleton or no name the running clip stays as it is, and onComplete is dropped
    // without being called.
    if (!state || name.empty()) return;
    const skeleton::TrackEntry entry = state->SetAnimation(name, loop);
    if (entry.IsEmpty() || !onComplete) return;
    // One-shot: the handler goes with its entry; a later animation replaces both.
    state->SetOnComplete(entry, [done = std::move(onComplete)](skeleton::TrackEntry) { done(); });
}

// Kept apart from Play so that the handler captures just this item and the next scene, with no
// std::function wrapped inside another.
void ExpressionItem::PlayThen(std::string_view name, ExpressionSceneType next) {
    skeleton::AnimationState* state = State();
    if (!state || name.empty()) return;
    const skeleton::TrackEntry entry = state->SetAnimation(name, false);
    // Small enough for the callback's own storage: an eat or a kill face allocates nothing.
    if (!entry.IsEmpty()) state->SetOnComplete(entry, [this, next](skeleton::TrackEntry) { AfterOneShot(next); });
}

void ExpressionItem::ChangeMaterial(engine::MaterialPropertyBlock& block) {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    // Writes into the caller's block: its main texture becomes this sprite's own. Otherwise the
    // renderer would take whatever texture the block last carried.
    block.SetTexture(engine::ShaderProperty::kMainTex, renderer->GetSprite().texture);
    renderer->SetPropertyBlock(block);
}

void ExpressionItem::Unspawn() {
    // SetData does not reset the scene, so a face given back as Dead would refuse Eat for its next
    // user.
    currExpression = ExpressionSceneType::Idle;
    ExpressionDao::Instance().Unspawn(this);
}

}  // namespace qk::main
