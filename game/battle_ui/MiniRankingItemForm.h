// One row of the live ranking: a roster entry's place, name and score (ducks in the event mode), the
// player's row in its own colour, swelling once per battle when the player first reaches places 1, 3,
// 5 and 10.
#pragma once

#include <memory>

#include "game/ui/ItemRender.h"
#include "runtime/engine/math/Color.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/tween/Tween.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

struct FakeAIData;

// The row's parts sit under its child "ContentNode". The entry is held weakly: the roster owns it and
// may clear it before the row shows something else. Main thread only.
class MiniRankingItemForm : public ItemRender {
public:
    static constexpr char PlayerColour[] = "#68C746";  // the player's row from place 4 on
    static constexpr char OtherColour[] = "#C0B19A";   // other rows from place 4 on

    explicit MiniRankingItemForm(engine::Transform& row);
    ~MiniRankingItemForm() override;

    // A FakeAIData shared pointer: shown; anything else: the row forgets its entry and shows nothing new.
    void SetData(const std::any& data) override;
    // The same for a roster entry, into the storage the last entry used: the list refreshes while the
    // battle runs and must not allocate.
    void SetEntry(const std::shared_ptr<FakeAIData>& entry);
    void RefreshData();
    void ShowAnim();

    std::shared_ptr<FakeAIData> Entry() const { return mFakeAIData.lock(); }

    engine::Ref<engine::Transform> mContentNode;
    engine::Ref<engine::Transform> mActivityTip;
    engine::Ref<engine::Text> Text_PlayerName;
    engine::Ref<engine::Text> mText_Rank;
    engine::Ref<engine::Text> mText_Score;

private:
    void Show(const std::shared_ptr<FakeAIData>& entry);
    void SetColour(const engine::Color* colour) const;

    std::weak_ptr<FakeAIData> mFakeAIData;
    // The template's colours of name, score and rank: rows of places 1 to 3 show them, also after the
    // row showed a lower place.
    engine::Color mNameColour;
    engine::Color mScoreColour;
    engine::Color mRankColour;
    tween::TweenSequence mSwell;
};

}  // namespace qk::main
