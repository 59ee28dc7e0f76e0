// The league's state and its opponents: the lazy load, the name and portrait pools, the generated
// entries, the rank rows and the ranked lists the rank screens show.
#include "game/progression/RankService.h"

#include <algorithm>

#include "framework/core/QKDebug.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/DataDraws.h"
#include "game/data/GameTables.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKRankInfo.h"
#include "game/data/tables/QKRankingForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/SkinLedger.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {
namespace {

// Keeps a league of generated opponents around the player's own entry, all in one saved record.
// The first call that needs the record runs Init, which loads it, fills the name pool and
// generates whatever is missing. Opponents get scores drawn from the rank rows and names taken out
// of the pool, so that lists do not repeat a name while the pool lasts. The ranked lists are
// sorted copies with the player's entry added; the stored lists hold opponents only. Rank levels
// double as row ids, which ValidateRows checks.
constexpr std::string_view kLogColour = "FFCC00";

// The day within the half-month (1 to 15, or 16 for the 31st): how many daily gains a new opponent has
// already had this season.
int DayOfHalfMonth() {
    const auto date = std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(QKTimeUtils::CurrentNetTime())};
    const int day = static_cast<int>(static_cast<unsigned>(date.day()));
    // The 15th gives 15 and the 16th starts again at 1.
    return day > 15 ? day - 15 : day;
}

// Highest score first; ties keep their list order, so a table reads the same on every call.
std::vector<RankItemData> Ranked(std::vector<RankItemData> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const RankItemData& a, const RankItemData& b) { return a.RankScore > b.RankScore; });
    return list;
}

}  // namespace

void RankService::Init() {
    if (init) return;
    // Set before any work, because InitRankData calls SaveData, which calls Init again; set later,
    // the two would call each other without end.
    init = true;
    ValidateRows();
    RankData stored;
    mRankData = SavedRecordStore::LoadRegistered(Constant::DataKey::RankData, stored) == RecordLoad::Read
                    ? std::move(stored)
                    : RankData{};
    // Runs after the load, so that names in the saved lists leave the pool, and before any
    // opponent is generated.
    InitPlayerName();
    // One empty list is enough to rebuild the whole league, the player's entry included. Both
    // lists are cleared because the refresh methods append to what is there.
    if (mRankData.SameRankData.empty() || mRankData.TotalPlayerData.empty()) {
        mRankData.RankHighestLevel = 1;
        mRankData.RefreshRankDataTime = mRankData.ClearRankDataTime = QKTimeUtils::CurrentTimeMillis();
        mRankData.ClearRankDataNum = 1;
        mRankData.SameRankData.clear();
        mRankData.TotalPlayerData.clear();
        InitRankData();
    }
    // Tops up a short list and keeps the opponents already in it. The additions stay in memory
    // until the next SaveData.
    if (mRankData.SameRankData.size() < SameRankCount) RefreshSameRankData();
}

RankData& RankService::GetRankData() {
    Init();
    // The caller gets the live record; changes made through it are stored by the next SaveData.
    return mRankData;
}

std::vector<const QKRankInfo*> RankService::RankInfo() const { return GameTables::Rows<QKRankInfo>(); }

void RankService::SaveData() {
    // Loads first, so that a save made before any other call does not write a blank record over
    // the stored league.
    Init();
    SavedRecordStore::SaveRegistered(Constant::DataKey::RankData, mRankData);
}

const QKRankInfo* RankService::GetRankInfo(int id) const { return GameTables::Find<QKRankInfo>(id); }

const QKRankInfo* RankService::RequiredRow(int id) const {
    const QKRankInfo* row = GetRankInfo(id);
    if (!row) QKDebug::Error("RankInfo has no row " + std::to_string(id) + ": the league skips this step");
    return row;
}

void RankService::ValidateRows() const {
    // Some methods find a row by id and others by its RankLevel, so the two must agree for each
    // level. A mismatch is only logged and loading goes on.
    for (int level = 1; level <= TopRankLevel; ++level) {
        const QKRankInfo* row = GetRankInfo(level);
        if (!row)
            QKDebug::Error("RankInfo lacks the row of rank level " + std::to_string(level));
        else if (row->RankLevel() != level)
            QKDebug::Error("RankInfo row " + std::to_string(level) + " stands for level " +
                              std::to_string(row->RankLevel()) + " instead of its own id");
    }
    if (GameTables::Rows<QKRankingForm>().empty())
        QKDebug::Error("RankingForm has no rows: league opponents get no names or portraits");
}

int RankService::GetSpecifyLevelScore(int level) const {
    const QKRankInfo* row = GetRankInfo(level);
    return row ? row->RankScore() : -1;
}

int RankService::GetRankLevel(int score) const {
    const std::vector<const QKRankInfo*> rows = RankInfo();
    for (const QKRankInfo* row : rows)
        if (row->RankMaxScore() > score) return row->RankLevel();
    return rows.empty() ? 1 : rows.back()->RankLevel();
}

void RankService::InitPlayerName() {
    mPlayerNames.clear();
    mPlayerIcons.clear();
    for (const QKRankingForm* row : GameTables::Rows<QKRankingForm>()) {
        mPlayerNames.push_back(row->Name());
        mPlayerIcons.push_back(row->Icon());
    }
    for (const std::vector<RankItemData>* list : {&mRankData.SameRankData, &mRankData.TotalPlayerData}) {
        for (const RankItemData& entry : *list) {
            const auto used = std::find(mPlayerNames.begin(), mPlayerNames.end(), entry.Name);
            // One copy is removed per entry, so a name the table lists twice can still be drawn
            // once more. Portraits stay in their pool and may repeat.
            if (used != mPlayerNames.end()) mPlayerNames.erase(used);
        }
    }
}

std::string RankService::GetName() {
    // A used-up pool is refilled from the table, less the names the lists hold. If nothing is left
    // even then, the index is negative and the name is empty.
    if (mPlayerNames.empty()) InitPlayerName();
    const int index = DataDraws::UniformIndex(mPlayerNames.size());
    if (index < 0) return {};
    std::string name = std::move(mPlayerNames[static_cast<std::size_t>(index)]);
    mPlayerNames.erase(mPlayerNames.begin() + index);
    return name;
}

std::string RankService::GetRankingForm() const {
    const std::string* icon = DataDraws::UniformItem(mPlayerIcons);
    return icon ? *icon : std::string{};
}

int RankService::GetRandomSkinId() {
    // The first draw picks the band and the second the skin in it, so the chance of a band does
    // not depend on how many skins it has.
    return engine::Random::Range(0, 10) > 4 ? engine::Random::Range(29, 45) : engine::Random::Range(1, 28);
}

RankItemData RankService::NewOpponent(const QKRankInfo& info, int score, int highestKill, int minLevel) {
    RankItemData entry;
    entry.Name = GetName();
    entry.Icon = GetRankingForm();
    entry.RankScore = score;
    // Callers derive kills from the score, which can go below zero: a score of 3 with a draw of 4
    // gives 1 - 4 = -3, kept as 0.
    entry.HighestKill = std::max(0, highestKill);
    entry.RankSkinId = GetRandomSkinId();
    entry.CurrRank = entry.CurrHighestRank = info.RankLevel();
    entry.Level = engine::Random::Range(minLevel, 50);
    entry.IsPlayer = false;
    return entry;
}

void RankService::InitRankData() {
    const PlayerService& player = PlayerService::Instance();
    RankItemData& entry = mRankData.PlayerData;
    entry = RankItemData{};
    entry.Name = player.GetName();
    entry.Icon = player.userData.mIconUrl;
    entry.RankSkinId = SkinLedger::Instance().WornSkinId();
    // The rank must be set before RefreshSameRankData, which picks the opponents' row by it.
    entry.CurrRank = entry.CurrHighestRank = 1;
    entry.Level = player.userData.mPlayerLevel;
    entry.IsPlayer = true;
    RefreshSameRankData();
    RefreshTotalRankData();
    SaveData();
}

void RankService::RefreshSameRankData() {
    QKDebug::Log("------刷新一次数据：" + std::to_string(mRankData.PlayerData.CurrRank), kLogColour);
    mRankData.RefreshRankDataTime = QKTimeUtils::CurrentTimeMillis();
    const int days = DayOfHalfMonth();
    const QKRankInfo* row = RequiredRow(mRankData.PlayerData.CurrRank);
    if (!row) return;
    // Only the missing places are filled; a wholly new set needs the list cleared beforehand.
    while (mRankData.SameRankData.size() < SameRankCount) {
        // One daily gain is drawn and multiplied by the days: a start of 50 and a gain of 10 on
        // day 4 give 90.
        int score = engine::Random::Range(row->StartMinScore(), row->StartMaxScore()) +
                    days * engine::Random::Range(row->AddMinScore(), row->AddMaxScore());
        // A score over the row's maximum is pulled back below it, so the opponent still fits the
        // rank: 90 against a maximum of 80, with a draw of 12, becomes 68. Kills then follow as 68
        // / 3 = 22 less a small draw.
        if (score > row->RankMaxScore()) score = row->RankMaxScore() - engine::Random::Range(3, 30);
        const int kill = score / 3 - engine::Random::Range(2, 6);
        mRankData.SameRankData.push_back(NewOpponent(*row, score, kill, 5));
    }
}

void RankService::RefreshTotalRankData() {
    const int days = DayOfHalfMonth();
    const QKRankInfo* row = RequiredRow(TopRankLevel);
    if (!row) return;
    // Adds the full number whatever the list already holds, so the list must be empty beforehand.
    // Scores are not held to the row's maximum here, and kills are drawn independently of the
    // score.
    for (int i = 0; i < TotalRankCount; ++i) {
        const int score = engine::Random::Range(row->StartMinScore(), row->StartMaxScore()) +
                          days * engine::Random::Range(row->AddMinScore(), row->AddMaxScore());
        const int kill = engine::Random::Range(8, 35);
        mRankData.TotalPlayerData.push_back(NewOpponent(*row, score, kill, 10));
    }
}

RankItemData RankService::GetRandomData(const QKRankInfo& info, int maxScore) {
    const int score = engine::Random::Range(maxScore - 20, maxScore);
    const int kill = score / 3 - engine::Random::Range(2, 6);
    // The entry is returned without joining a list, but its name has already left the pool.
    return NewOpponent(info, score, kill, 5);
}

bool RankService::IsAllowRefreshData(int rank) const {
    // True as soon as one opponent has a rank other than the given one; an empty list gives false.
    return std::any_of(mRankData.SameRankData.begin(), mRankData.SameRankData.end(),
                       [rank](const RankItemData& entry) { return entry.CurrRank != rank; });
}

std::vector<RankItemData> RankService::GetSameRankData() {
    Init();
    std::vector<RankItemData> list =
        mRankData.PlayerData.CurrRank > TopRankLevel - 1 ? mRankData.TotalPlayerData : mRankData.SameRankData;
    list.push_back(mRankData.PlayerData);
    return Ranked(std::move(list));
}

std::vector<RankItemData> RankService::GetTotalRankData() {
    Init();
    std::vector<RankItemData> list = mRankData.TotalPlayerData;
    list.push_back(mRankData.PlayerData);
    list = Ranked(std::move(list));
    // Cut after sorting, since the player is appended last and would otherwise always be the one
    // dropped. A player scoring below every opponent of a full list is still cut, and on equal
    // scores the player stands behind the opponents.
    if (list.size() > TotalRankCount) list.resize(TotalRankCount);
    return list;
}

std::vector<int> RankService::GivePreviewParts(const RankItemData& shown) {
    Init();
    RankItemData* stored = shown.IsPlayer ? &mRankData.PlayerData : nullptr;
    for (RankItemData& entry : mRankData.TotalPlayerData) {
        if (stored) break;
        // The shown entry may be a copy out of a ranked list, so the stored one is found by name
        // and score together.
        if (!entry.IsPlayer && entry.Name == shown.Name && entry.RankScore == shown.RankScore) stored = &entry;
    }
    // An empty PartList means no parts were chosen yet. Once stored, the same parts come back on
    // each call; an entry that is not found gets a new draw each time.
    if (stored && !stored->PartList.empty()) return stored->PartList;
    std::vector<int> parts{engine::Random::Range(PreviewEyesFirst, PreviewEyesLast + 1),
                           engine::Random::Range(PreviewMouthFirst, PreviewMouthLast + 1)};
    if (stored) {
        stored->PartList = parts;
        SaveData();
    }
    return parts;
}

std::vector<int> RankService::GetAIType(int state) {
    Init();
    for (const QKRankInfo* row : RankInfo())
        if (row->RankLevel() == mRankData.PlayerData.CurrRank) return row->RankAI(state);
    // Used when no row has the player's rank, so the caller still gets a list.
    return {0, 0, 0, 0, 0, 0, 100};
}

}  // namespace qk::main
