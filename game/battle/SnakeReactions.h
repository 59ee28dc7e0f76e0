// The pop-up reactions beside a snake's head: a happy one at the left after a kill, an angry one at the
// right after a death, drawn from the snake's reaction group, and the sequences that show them.
#pragma once

#include <string>

#include "game/battle/ExpressionTypes.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Sequence.h"

namespace qk::main {

class BaseCharacterEntity;

// Owned by its snake, which passes itself to every operation; the sequences run on the snake and stop
// with its hide. Main thread only.
class SnakeReactions {
public:
    // The reaction pictures come from this reaction-group row; an unknown id shows none.
    void LoadReactionGroup(int id);
    // Shows the left object with a happy picture or the right one with an angry picture; nothing
    // without a group or while the right one shows.
    void ChangeReaction(BaseCharacterEntity& snake, ReactionType type);
    // A kill: the happy reaction for KillReactionSeconds; a kill while it shows only pops it again.
    void ShowKill(BaseCharacterEntity& snake);
    // The angry reaction of a death; the dead snake's entity hides at its end.
    engine::Sequence BeKilledReaction(BaseCharacterEntity& snake);
    // The showcase's emote loop: the left reaction, 2 x M_Scale large, follows the head at (-1, -2) x
    // M_Scale and shows a picture of the group drawn from 1 to 6, a new draw every EmoteSeconds of game
    // time (the same picture may come twice). A running loop starts afresh; without a group the anchor
    // still follows the head and shows nothing.
    void StartEmotes(BaseCharacterEntity& snake);
    // Stops the loop, hides the left reaction and forgets the group.
    void StopEmotes(BaseCharacterEntity& snake);
    // The showcase's anchors at its show: the right reaction hidden, the left one shown.
    void ShowLeftOnly(BaseCharacterEntity& snake);
    bool EmotesRunning() const { return m_Emotes.IsRunning(); }
    int Emote() const { return mEmote; }  // the picture drawn last; 0 before the first draw
    // A new life: both reaction timers at 0.
    void Reset();
    // At hide: both reactions gone, their tweens killed, the group forgotten.
    void Release(BaseCharacterEntity& snake);

private:
    engine::Sequence KillReaction(BaseCharacterEntity& snake);
    // The pop of the right and the left reaction, their timers back to 0.
    void ResetReaction(BaseCharacterEntity& snake);
    void ResetReactionLeft(BaseCharacterEntity& snake);
    void PlaceReaction(BaseCharacterEntity& snake, const engine::Ref<engine::GameObject>& reaction, float offsetX);
    // Grows the reaction from nothing, holds it, then shrinks it away.
    void PopReaction(BaseCharacterEntity& snake, const engine::Ref<engine::GameObject>& reaction);
    engine::Sequence PlayReactionAnimation(BaseCharacterEntity& snake);
    void CancelEmotes();
    void ShowEmote(BaseCharacterEntity& snake);

    std::string mReactionAtlas;       // the reaction group's pictures; empty: no reactions
    float KillReactionTime = 0.0f;    // s the kill reaction has been showing
    float BeKillReactionTime = 0.0f;  // s since death, while the be-killed reaction shows
    engine::SequenceHandle m_KillReaction;  // running while the kill reaction shows
    engine::SequenceHandle m_Emotes;        // the showcase's emote loop
    int mEmote = 0;
};

}  // namespace qk::main
