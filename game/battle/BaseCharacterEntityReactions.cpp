// The pop-up reactions beside the head: a happy one at the left after a kill, an angry one at the
// right after a death, drawn from the snake's reaction group.
#include <string>

#include "framework/ui/UIUtils.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

// Reaction pictures 1 to 4 are happy, 5 and 6 angry.
constexpr int FirstHappy = 1;
constexpr int LastHappy = 4;
constexpr int FirstAngry = 5;
constexpr int LastAngry = 6;
constexpr float PopHold = 1.5f;  // s the reaction stays full size before it shrinks away

}  // namespace

void BaseCharacterEntity::LoadReactionGroup(int id) {
    const QKReactionGroupInfo* row = GameTables::Find<QKReactionGroupInfo>(id);
    mReactionAtlas = row ? row->AssetPath() : std::string();
}

void BaseCharacterEntity::ChangeReaction(ReactionType type) {
    engine::GameObject* right = m_Named.Reaction.Get();
    if (mReactionAtlas.empty() || (right && right->ActiveSelf())) return;
    const bool happy = type == ReactionType::Happy;
    const bool angry = type == ReactionType::Angry;
    ShowEffect(m_Named.ReactionLeft, happy);
    ShowEffect(m_Named.Reaction, angry);
    if (!happy && !angry) return;
    engine::GameObject* shown = (happy ? m_Named.ReactionLeft : m_Named.Reaction).Get();
    if (!shown) return;
    const int picture = happy ? engine::Random::Range(FirstHappy, LastHappy + 1)
                              : engine::Random::Range(FirstAngry, LastAngry + 1);
    UIUtils::ReplaceSpriteRendererInAtlas(shown->GetComponent<engine::SpriteRenderer>(), mReactionAtlas,
                                          std::to_string(picture), false, "UI");
}

void BaseCharacterEntity::ResetReaction() {
    BeKillReactionTime = 0.0f;
    PopReaction(m_Named.Reaction);
}

void BaseCharacterEntity::ResetReactionLeft() {
    KillReactionTime = 0.0f;
    PopReaction(m_Named.ReactionLeft);
}

void BaseCharacterEntity::PopReaction(const engine::Ref<engine::GameObject>& reaction) {
    engine::GameObject* shown = reaction.Get();
    if (!shown) return;
    engine::Transform& t = shown->transform();
    tween::KillTweens(t);
    t.SetLocalScale(engine::Vector3::Zero());
    const float full = 2.0f * M_Scale;
    tween::ScaleY(t, full, 0.7f).SetEase(tween::Ease::OutElastic);
    tween::ScaleX(t, full, 0.5f).SetEase(tween::Ease::OutBack);
    tween::Scale(t, 0.0f, 0.5f).SetDelay(PopHold).SetEase(tween::Ease::InBack);
}

}  // namespace qk::main
