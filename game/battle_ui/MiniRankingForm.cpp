// The live ranking's rows: which ten entries show, and the once-a-second refresh.
#include "game/battle_ui/MiniRankingForm.h"

#include <algorithm>
#include <string>

#include "framework/core/QKDebug.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle_ui/MiniRankingItemForm.h"
#include "game/progression/PlayerService.h"
#include "game/battle/BattleTuning.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/TextGlyphWarmup.h"

namespace qk::main {
namespace {

constexpr char kForm[] = "MiniRankingForm";

// The table opens after the loading screen made the battle forms' glyphs, and its rows show names and
// scores that change and grow in play: each row's texts are laid out once with every printable
// character when the row is made, for their glyphs and for their layouts' room.
std::unique_ptr<MiniRankingItemForm> MakeRow(engine::Transform& row) {
    engine::WarmTextGlyphsUnder(row, engine::PrintableAscii);
    return std::make_unique<MiniRankingItemForm>(row);
}

}  // namespace

void MiniRankingForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform& root = transform();
    mTitleLanguage = FormParts::Find<LanguageChange>(root, kForm, "RankingList/ListBG/Text_Title");
    mParent = root.Find("RankingList/ListBG/List");
    mTemplate = root.Find("RankingList/ListBG/List/MiniRankingItem");
    mIcon_Duck = root.Find("RankingList/ListBG/Icon_Duck");
    if (!mParent || !mTemplate || !mIcon_Duck)
        QKDebug::Error("MiniRankingForm: the template lacks 'RankingList/ListBG/List', its 'MiniRankingItem' or 'Icon_Duck'.");
    mItemList.clear();
    if (engine::Transform* list = mParent.Get())
        for (int i = 0; i < list->ChildCount(); ++i) mItemList.push_back(MakeRow(list->GetChild(i)));
    m_OriginalPosition = engine::Vector3::Zero();
    if (engine::Transform* mask = root.Find("Image_Mask")) SetPhoneX(mask->gameObject().GetComponent<engine::RectTransform>(), kForm);
}

void MiniRankingForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if ((m_OriginalPosition - engine::Vector3::Zero()).SqrMagnitude() < 1e-10f) m_OriginalPosition = transform().Position();
    const GameMode mode = GameService::Instance().CurrentMode();
    FormParts::SetShown(mIcon_Duck, mode == GameMode::ActivityMode);
    PlayerService& player = PlayerService::Instance();
    transform().SetPosition(player.settingData.EnableInterface ? m_OriginalPosition : engine::Vector3{0.0f, HiddenY, 0.0f});
    m_RefreshUITimer = 0.0f;
    mShownRosterSize = -1;
    // The title takes its value now, and the rows the new battle's roster: the table opens during the
    // loading screen and shows above it, while the timed refreshes start a second later.
    if (const FakeAIManager* roster = FakeAIManager::Instance) ShowRosterSize(static_cast<int>(roster->FakeAIDataList().size()));
    player.InitRankgData();
    RefreshUIList();
}

void MiniRankingForm::ShowRosterSize(int size) {
    LanguageChange* title = mTitleLanguage.Get();
    if (!title || size == mShownRosterSize) return;
    mShownRosterSize = size;
    title->InsertLanguage(std::to_string(size));
}

void MiniRankingForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_RefreshUITimer < BattleTuning::Instance().MiniRankRefreshTime) {
        m_RefreshUITimer += elapseSeconds;
        return;
    }
    m_RefreshUITimer = 0.0f;
    RefreshUIList();
}

void MiniRankingForm::PickRows(const std::vector<std::shared_ptr<FakeAIData>>& ranked, bool playerDead,
                               std::vector<std::shared_ptr<FakeAIData>>& rows) {
    rows.clear();
    std::shared_ptr<FakeAIData> player;
    for (const auto& entry : ranked) {
        if (entry->IsPlayer) {
            player = entry;
            // A dead player's entry is out of the table; the entries below move up a row.
            if (playerDead) continue;
        }
        if (static_cast<int>(rows.size()) < RowCount) rows.push_back(entry);
    }
    if (!player || playerDead) return;
    if (std::find(rows.begin(), rows.end(), player) != rows.end()) return;
    // A living player outside the best ten takes the tenth row, with his true place.
    if (static_cast<int>(rows.size()) == RowCount) rows.pop_back();
    rows.push_back(player);
}

void MiniRankingForm::RefreshUIList() {
    const FakeAIManager* roster = FakeAIManager::Instance;
    if (!roster) return;
    const auto& entries = roster->FakeAIDataList();
    if (static_cast<int>(entries.size()) < MinRoster) return;
    mRanked.reserve(entries.size());
    mRowEntries.reserve(RowCount);
    roster->RankedView(mRanked);
    PickRows(mRanked, GameService::Instance().IsPlayerDead, mRowEntries);
    ShowRosterSize(static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < mRowEntries.size(); ++i) {
        if (i >= mItemList.size()) {
            const engine::Transform* original = mTemplate.Get();
            if (!original) break;
            engine::GameObject& copy = engine::Instantiate(original->gameObject(), mParent.Get());
            mItemList.push_back(MakeRow(copy.transform()));
        }
        mItemList[i]->SetEntry(mRowEntries[i]);
    }
    // The view holds no entry between refreshes: the roster alone keeps them.
    mRanked.clear();
    mRowEntries.clear();
}

}  // namespace qk::main
