// A snake's pop-up reactions: the pictures from its reaction group, where they stand beside the head,
// their pop tween, and how long each shows.
#include "game/battle/SnakeReactions.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ShareWait.h"
#include "framework/ui/UIUtils.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

// Reaction pictures 1 to 4 are happy, 5 and 6 angry.
constexpr int FirstHappy = 1;
constexpr int LastHappy = 4;
constexpr int FirstAngry = 5;
constexpr int LastAngry = 6;
constexpr float PopHold = 1.5f;  // s the reaction stays full size before it shrinks away
constexpr float KillReactionSeconds = 2.0f;
// Half a second longer than the pop, whose shrink ends at 1.5 + 0.5 = 2 s, so the reaction has
// shrunk away before the snake's entity hides.
constexpr float BeKilledReactionSeconds = 2.5f;
constexpr int EmoteCount = 6;        // pictures "1" to "6" of a group
constexpr float EmoteSeconds = 3.0f;  // game time between two emotes of the showcase

}  // namespace

void SnakeReactions::LoadReactionGroup(int id) {
    const QKReactionGroupInfo* row = GameTables::Find<QKReactionGroupInfo>(id);
    // An empty path is the off switch: ChangeReaction and ShowEmote then return without replacing
    // a picture.
    mReactionAtlas = row ? row->AssetPath() : std::string();
}

void SnakeReactions::ChangeReaction(BaseCharacterEntity& snake, ReactionType type) {
    const SnakeNamedParts& named = snake.m_Named;
    engine::GameObject* right = named.Reaction.Get();
    // The right object showing blocks a new reaction of either kind, so a death reaction isn't
    // replaced by a happy one.
    if (mReactionAtlas.empty() || (right && right->ActiveSelf())) return;
    const bool happy = type == ReactionType::Happy;
    const bool angry = type == ReactionType::Angry;
    SnakeNamedParts::Show(named.ReactionLeft, happy);
    SnakeNamedParts::Show(named.Reaction, angry);
    if (!happy && !angry) return;
    engine::GameObject* shown = (happy ? named.ReactionLeft : named.Reaction).Get();
    if (!shown) return;
    // Range leaves out its upper bound for whole numbers, hence the + 1: Range(1, 5) gives 1 to 4
    // and Range(5, 7) gives 5 or 6.
    const int picture = happy ? engine::Random::Range(FirstHappy, LastHappy + 1)
                              : engine::Random::Range(FirstAngry, LastAngry + 1);
    UIUtils::ReplaceSpriteRendererInAtlas(shown->GetComponent<engine::SpriteRenderer>(), mReactionAtlas,
                                          std::to_string(picture), false, "UI");
}

void SnakeReactions::ResetReaction(BaseCharacterEntity& snake) {
    BeKillReactionTime = 0.0f;
    PopReaction(snake, snake.m_Named.Reaction);
}

void SnakeReactions::ResetReactionLeft(BaseCharacterEntity& snake) {
    KillReactionTime = 0.0f;
    PopReaction(snake, snake.m_Named.ReactionLeft);
}

void SnakeReactions::PopReaction(BaseCharacterEntity& snake, const engine::Ref<engine::GameObject>& reaction) {
    engine::GameObject* shown = reaction.Get();
    if (!shown) return;
    engine::Transform& t = shown->transform();
    // An earlier pop's delayed shrink may still be pending and would pull the new pop back to
    // nothing.
    tween::KillTweens(t);
    t.SetLocalScale(engine::Vector3::Zero());
    const float full = 2.0f * snake.M_Scale;
    // Height and width grow with different eases and lengths, so the picture wobbles into shape;
    // at M_Scale 54 both settle at 108.
    tween::ScaleY(t, full, 0.7f).SetEase(tween::Ease::OutElastic);
    tween::ScaleX(t, full, 0.5f).SetEase(tween::Ease::OutBack);
    // Set up together with the growth tweens but held back 1.5 s: the picture has grown by 0.7 s
    // and shrinks from 1.5 to 2 s, which is when KillReaction's loop ends too.
    tween::Scale(t, 0.0f, 0.5f).SetDelay(PopHold).SetEase(tween::Ease::InBack);
}

void SnakeReactions::ShowKill(BaseCharacterEntity& snake) {
    // Its timer keeps running through a repeated kill.
    if (m_KillReaction.IsRunning()) {
        // Only the tween starts over. A second kill 1.2 s into the reaction pops the picture
        // again, but the loop still ends at 2 s, 0.8 s later and before the new shrink begins.
        PopReaction(snake, snake.m_Named.ReactionLeft);
    } else {
        m_KillReaction = snake.StartSequence(KillReaction(snake));
    }
}

void SnakeReactions::PlaceReaction(BaseCharacterEntity& snake, const engine::Ref<engine::GameObject>& reaction,
                                   float offsetX) {
    engine::GameObject* shown = reaction.Get();
    const engine::GameObject* head = snake.GetSnakeHead();
    if (!shown || !head) return;
    const float reach = 2.0f * snake.M_Scale;
    // The offset grows with the snake: at M_Scale 54 reach is 108, so offsetX -1 puts the picture
    // 108 left of the head and 108 above it.
    shown->transform().SetPosition(head->transform().Position() + engine::Vector3(offsetX * reach, reach, 0.0f));
}

engine::Sequence SnakeReactions::KillReaction(BaseCharacterEntity& snake) {
    ChangeReaction(snake, ReactionType::Happy);
    ResetReactionLeft(snake);
    while (KillReactionTime < KillReactionSeconds) {
        // Placed again each frame to follow the moving head, and before the wait so that the
        // picture is in place from the start.
        PlaceReaction(snake, snake.m_Named.ReactionLeft, -1.0f);
        co_await ShareWait::EndOfFrame();
        KillReactionTime += engine::Time::DeltaTime();
    }
    SnakeNamedParts::Show(snake.m_Named.ReactionLeft, false);
    KillReactionTime = 0.0f;
}

engine::Sequence SnakeReactions::BeKilledReaction(BaseCharacterEntity& snake) {
    ChangeReaction(snake, ReactionType::Angry);
    // Zeroes the time the loop below counts on, so the reaction runs its full length even if an
    // earlier one was cut short.
    ResetReaction(snake);
    while (BeKillReactionTime < BeKilledReactionSeconds) {
        PlaceReaction(snake, snake.m_Named.Reaction, 1.0f);
        co_await ShareWait::EndOfFrame();
        BeKillReactionTime += engine::Time::DeltaTime();
    }
    SnakeNamedParts::Show(snake.m_Named.Reaction, false);
    BeKillReactionTime = 0.0f;
    // Last: the hide stops this sequence.
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (entities && entities->HasEntity(snake.EntityId())) entities->HideEntity(snake.EntityId());
}

void SnakeReactions::StartEmotes(BaseCharacterEntity& snake) {
    SnakeNamedParts::Show(snake.m_Named.ReactionLeft, true);
    // The old loop must go before the new handle is stored, or no handle would be left here to
    // stop it.
    CancelEmotes();
    m_Emotes = snake.StartSequence(PlayReactionAnimation(snake));
}

void SnakeReactions::StopEmotes(BaseCharacterEntity& snake) {
    CancelEmotes();
    SnakeNamedParts::Show(snake.m_Named.ReactionLeft, false);
    mReactionAtlas.clear();
}

void SnakeReactions::ShowLeftOnly(BaseCharacterEntity& snake) {
    SnakeNamedParts::Show(snake.m_Named.Reaction, false);
    SnakeNamedParts::Show(snake.m_Named.ReactionLeft, true);
}

void SnakeReactions::CancelEmotes() {
    m_Emotes.Stop();
    m_Emotes = {};
}

void SnakeReactions::ShowEmote(BaseCharacterEntity& snake) {
    // Drawn before the checks, so Emote() changes even when no picture can be shown.
    mEmote = engine::Random::Range(1, EmoteCount + 1);
    engine::GameObject* left = snake.m_Named.ReactionLeft.Get();
    if (mReactionAtlas.empty() || !left) return;
    UIUtils::ReplaceSpriteRendererInAtlas(left->GetComponent<engine::SpriteRenderer>(), mReactionAtlas,
                                          std::to_string(mEmote), false, "UI");
}

engine::Sequence SnakeReactions::PlayReactionAnimation(BaseCharacterEntity& snake) {
    if (engine::GameObject* left = snake.m_Named.ReactionLeft.Get()) {
        // A shrink left from a pop would otherwise still take this size to 0; emotes stand at full
        // size without a pop.
        tween::KillTweens(left->transform());
        left->transform().SetLocalScale(engine::Vector3::One() * (2.0f * snake.M_Scale));
    }
    float shownAt = engine::Time::GetTime();
    ShowEmote(snake);
    for (;;) {
        co_await ShareWait::EndOfFrame();
        // Fetched anew each frame, since either object may be gone after a wait.
        engine::GameObject* left = snake.m_Named.ReactionLeft.Get();
        const engine::GameObject* head = snake.GetSnakeHead();
        if (left && head)
            left->transform().SetPosition(head->transform().Position() +
                                          engine::Vector3(-snake.M_Scale, -2.0f * snake.M_Scale, 0.0f));
        if (engine::Time::GetTime() > shownAt + EmoteSeconds) {
            // Counted from the frame that drew, so lateness isn't caught up: an emote due at 13 s
            // but drawn at 13.02 s is followed by one after 16.02 s.
            shownAt = engine::Time::GetTime();
            ShowEmote(snake);
        }
    }
}

void SnakeReactions::Reset() { KillReactionTime = BeKillReactionTime = 0.0f; }

void SnakeReactions::Release(BaseCharacterEntity& snake) {
    // A snake shown again from the pool starts without reactions, whichever was showing.
    for (const engine::Ref<engine::GameObject>* reaction : {&snake.m_Named.Reaction, &snake.m_Named.ReactionLeft}) {
        // A tween left running could go on scaling the object in the snake's next life.
        if (engine::GameObject* shown = reaction->Get()) tween::KillTweens(shown->transform());
        SnakeNamedParts::Show(*reaction, false);
    }
    CancelEmotes();
    mEmote = 0;
    mReactionAtlas.clear();
}

}  // namespace qk::main
