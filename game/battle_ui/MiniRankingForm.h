// The live ranking (form 107): ten rows of the battle's roster by place, refreshed once a second: the
// best ten, with the living player forced into the tenth row when outside them and a dead player left
// out. In the event mode it ranks and shows ducks.
#pragma once

#include <memory>
#include <vector>

#include "game/battle_ui/MiniRankingItemForm.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class LanguageChange;
struct FakeAIData;

// Pooled by the UI component and reused for every battle. The places are the roster's
// (FakeAIManager::RefreshRanks): this form neither ranks, reorders nor clears the roster, it reads a
// ranked view of it. Its parts sit under "RankingList/ListBG"; "List" holds the row template
// "MiniRankingItem", copied until there are ten rows. Main thread only.
class MiniRankingForm : public engine::Behaviour<MiniRankingForm, UGuiForm> {
public:
    static constexpr int RowCount = 10;
    static constexpr int MinRoster = 12;  // a smaller roster leaves the rows as they are
    static constexpr float HiddenY = 100000.0f;  // where the table waits while the interface is off

    MiniRankingForm() = default;
    MiniRankingForm(const MiniRankingForm& other) : engine::Behaviour<MiniRankingForm, UGuiForm>(other) {}

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // The rows from the roster's places now.
    void RefreshUIList();
    // The ten entries the rows show, from the roster ranked by place (ties in roster order).
    static void PickRows(const std::vector<std::shared_ptr<FakeAIData>>& ranked, bool playerDead,
                         std::vector<std::shared_ptr<FakeAIData>>& rows);

    const std::vector<std::unique_ptr<MiniRankingItemForm>>& Rows() const { return mItemList; }

private:
    // The title's value, set only when it changes.
    void ShowRosterSize(int size);

    engine::Ref<LanguageChange> mTitleLanguage;
    engine::Ref<engine::Transform> mParent;
    engine::Ref<engine::Transform> mTemplate;
    engine::Ref<engine::Transform> mIcon_Duck;
    std::vector<std::unique_ptr<MiniRankingItemForm>> mItemList;
    engine::Vector3 m_OriginalPosition;
    float m_RefreshUITimer = 0.0f;
    int mShownRosterSize = -1;
    // Reused each refresh, reserved for the roster, so that a refresh allocates nothing.
    std::vector<std::shared_ptr<FakeAIData>> mRanked;
    std::vector<std::shared_ptr<FakeAIData>> mRowEntries;
};

}  // namespace qk::main
