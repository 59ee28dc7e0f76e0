// The league over time: the half-month seasons and their reward skin, the opponents' daily gain, a
// survival battle's score change with its once-per-season rank rewards, and the days left.
#include <algorithm>
#include <map>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/Saturating.h"
#include "game/data/tables/QKRankInfo.h"
#include "game/progression/PlayContext.h"
#include "game/progression/PropService.h"
#include "game/progression/RankService.h"
#include "game/progression/SkinLedger.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {
namespace {

using namespace std::chrono;

constexpr std::string_view kLogColour = "FFCC00";
constexpr std::int64_t kDayMillis = 24LL * 60 * 60 * 1000;

year_month_day DateOf(RankService::DateTime time) { return year_month_day{floor<days>(time)}; }

int DayOf(const year_month_day& date) { return static_cast<int>(static_cast<unsigned>(date.day())); }
int MonthOf(const year_month_day& date) { return static_cast<int>(static_cast<unsigned>(date.month())); }

// An opponent's score gain over that many days, one draw for them all.
int DaysOfGain(int days, const QKRankInfo& row) {
    return SaturatingToInt(std::int64_t{days} * engine::Random::Range(row.AddMinScore(), row.AddMaxScore()));
}

// Calendar days from one UTC+8 date to another (negative when the second is earlier).
int CalendarDaysBetween(RankService::DateTime from, RankService::DateTime to) {
    return static_cast<int>((floor<days>(to) - floor<days>(from)).count());
}

}  // namespace

int RankService::SeasonIndex(DateTime time) {
    const year_month_day date = DateOf(time);
    return static_cast<int>(date.year()) * 24 + (MonthOf(date) - 1) * 2 + (DayOf(date) > 15 ? 1 : 0);
}

int RankService::GetMonthDays(int year, int month) {
    if (month < 1 || month > 12) return 0;
    const year_month_day_last last{std::chrono::year{year}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool RankService::CheckRankReward() {
    Init();
    if (!PlayContext::Instance().GetNetTime()) return false;
    const DateTime now = QKTimeUtils::CurrentNetTime();
    const DateTime start = QKTimeUtils::GetDateTimeM(mRankData.ClearRankDataTime);
    QKDebug::Log("----检查是否清空数据，currMonth:" + std::to_string(MonthOf(DateOf(now))) + "，clearMonth：" +
                     std::to_string(MonthOf(DateOf(start))) + "，currDay：" + std::to_string(DayOf(DateOf(now))) +
                     "，clearDay：" + std::to_string(DayOf(DateOf(start))),
                 kLogColour);
    // Seasons are told apart by year too: a month's number alone would let a season last a year.
    if (SeasonIndex(now) == SeasonIndex(start)) return false;
    // One of the home screen's pop-ups: it waits its turn in the queue, which the home screen starts.
    UIManager::TryAddFormId(UIFormId::CongratulationsForm, {}, false);
    return true;
}

void RankService::CheckRefreshData() {
    if (CheckRankReward()) return;
    const DateTime now = QKTimeUtils::CurrentNetTime();
    const int days = CalendarDaysBetween(QKTimeUtils::GetDateTimeM(mRankData.RefreshRankDataTime), now);
    if (days == 0) return;
    // The stamp moves by whole days only, so a visit late one evening and one early the next morning
    // still count a day; a stamp ahead of the clock (the clock was set back) is taken back to now.
    if (days < 0) {
        mRankData.RefreshRankDataTime = QKTimeUtils::CurrentTimeMillis();
        SaveData();
        return;
    }
    mRankData.RefreshRankDataTime += days * kDayMillis;

    const int rank = mRankData.PlayerData.CurrRank;
    const QKRankInfo* row = rank <= TopRankLevel - 1 && !mRankData.SameRankData.empty() ? RequiredRow(rank) : nullptr;
    if (row) {
        int lowest = row->RankMaxScore();
        int removed = 0;
        std::vector<RankItemData>& list = mRankData.SameRankData;
        for (auto entry = list.rbegin(); entry != list.rend();) {
            entry->RankScore = SaturatingAdd(entry->RankScore, DaysOfGain(days, *row));
            lowest = std::min(lowest, entry->RankScore);
            if (row->RankMaxScore() > 0 && entry->RankScore >= row->RankMaxScore()) {
                entry = decltype(entry){list.erase(std::next(entry).base())};
                ++removed;
            } else {
                ++entry;
            }
        }
        for (int i = 0; i < removed; ++i) list.push_back(GetRandomData(*row, lowest));
    }
    if (const QKRankInfo* top = RequiredRow(TopRankLevel)) {
        std::vector<RankItemData>& list = mRankData.TotalPlayerData;
        for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
            entry->RankScore = SaturatingAdd(entry->RankScore, DaysOfGain(days, *top));
    }
    SaveData();
}

void RankService::ChangeScore(int kill, int score) {
    Init();
    RankItemData& player = mRankData.PlayerData;
    player.HighestKill = std::max(player.HighestKill, kill);
    player.RankScore = std::max(0, SaturatingAdd(player.RankScore, score));
    const int rank = GetRankLevel(player.RankScore);
    if (rank != player.CurrRank || IsAllowRefreshData(rank)) {
        SDKManager& sdk = SDKManager::Instance();
        sdk.OnEventCount("rank_change", {{"rank", std::to_string(rank)}, {"mode", player.CurrRank < rank ? "up" : "down"}});
        player.CurrRank = rank;
        if (rank > player.CurrHighestRank) {
            player.CurrHighestRank = rank;
            if (const QKRankInfo* row = RequiredRow(rank)) PayFirstReward(*row);
        }
        mRankData.SameRankData.clear();
        RefreshSameRankData();
    }
    SaveData();
}

void RankService::PayFirstReward(const QKRankInfo& row) {
    const std::vector<GoodsData> rewards = PropService::Instance().GetRewards(row.OrdinaryReward());
    if (rewards.empty()) return;
    // Paid here, with the rank that marks it reached saved right after: the pop-up only shows it.
    PropService::Instance().AddProp(rewards.front());
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardForm,
                            RewardData(UIFormId::RankForm, {rewards.front()}, "", false, false, RewardGrant::ByCaller));
}

void RankService::ClearData() {
    Init();
    SDKManager::Instance().OnEventCount("rank_ending", {{"rank", std::to_string(mRankData.PlayerData.CurrRank)}});
    mRankData.RankHighestLevel = 1;
    mRankData.RefreshRankDataTime = mRankData.ClearRankDataTime = QKTimeUtils::CurrentTimeMillis();
    mRankData.ClearRankDataNum = SaturatingAdd(mRankData.ClearRankDataNum, 1);
    mRankData.SameRankData.clear();
    mRankData.TotalPlayerData.clear();
    InitPlayerName();
    InitRankData();
}

int RankService::GetRankRewardSkinId() {
    Init();
    if (mRankData.PlayerData.CurrRank <= 2) return -1;
    const QKRankInfo* row = RequiredRow(RewardSkinRankRow);
    const int skin = row ? row->SeasonRewardSkin(mRankData.ClearRankDataNum) : 0;
    if (skin <= 0 || SkinLedger::Instance().HasSkinById(skin)) return -1;
    return skin;
}

int RankService::GetDaysLeft() const {
    const DateTime now = QKTimeUtils::CurrentNetTime();
    const year_month_day date = DateOf(now);
    const int targetDay = DayOf(date) <= 15 ? 15 : GetMonthDays(static_cast<int>(date.year()), MonthOf(date));
    const DateTime target{local_days{date.year() / date.month() / std::chrono::day{static_cast<unsigned>(targetDay)}}};
    return static_cast<int>(duration_cast<days>(target - now).count()) + 1;
}

}  // namespace qk::main
