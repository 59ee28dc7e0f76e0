// What the battle asks of the player service: food ids for the spawners, the map's ground sprite, the
// per-battle tip and place-animation flags, and numbers cut to a few significant digits.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "framework/core/QKNotification.h"
#include "framework/core/Saturating.h"
#include "game/data/ConstantNotification.h"
#include "game/data/DataDraws.h"
#include "game/data/GameTables.h"
#include "game/data/events/ShowBottomHintEventArgs.h"
#include "game/data/tables/QKFoodInfo.h"
#include "game/data/tables/QKMapItemInfo.h"
#include "game/progression/PlayContext.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PlayerServiceSupport.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;

// The event mode's food ids while an event runs: uniform in [First, End).
struct EventFoodRange {
    int ActivityId;
    int First;
    int End;
};
// The ranges adjoin without overlapping: activity 110 draws ids 77 to 86, because 87 is already
// the first id of activity 111. Moving one boundary therefore means moving its neighbour as well.
constexpr std::array<EventFoodRange, 3> kEventFoods{{{110, 77, 87}, {111, 87, 106}, {112, 106, 125}}};

struct EventMap {
    int ActivityId;
    int MapId;
};
// This table covers more events than kEventFoods. Activities 101 and 103 have a map of their own
// here but no food range, so their food still comes from the player's chosen food set.
constexpr std::array<EventMap, 5> kEventMaps{{{101, 2}, {103, 11}, {110, 12}, {111, 13}, {112, 14}}};

constexpr int kFirstKillTipTextId = 2121;
constexpr int kTopTenHintTextId = 2120;
constexpr int kTopTenTipTextId = 2123;

template <class Row>
const Row* FindById(const std::vector<const Row*>& rows, int id) {
    for (const Row* row : rows) {
        if (row->Id() == id) return row;
    }
    return nullptr;
}

// All rows of the table into rows, when rows is empty and the table is loaded.
template <class Row>
const std::vector<const Row*>& CachedRows(std::vector<const Row*>& rows) {
    // An empty list doubles as the mark for "not filled yet", so a table that loads late is picked
    // up by a later call. Once filled, the list is not read again.
    if (rows.empty()) {
        if (const appfw::DataTable<Row>* table = GameTables::Table<Row>()) table->GetAllDataRows(rows);
    }
    return rows;
}

// The mode the battle service chose last (Endless, its first, while unlinked).
GameMode ChosenMode() { return PlayContext::Instance().CurrentMode().value_or(GameMode::Endless); }

}  // namespace

// ---- Food.

int PlayerService::GetFoodId() {
    return GetFoodId(ChosenMode(), PlayContext::Instance().GetShowActivityId());
}

// An event listed in kEventFoods draws straight from its id range without looking at the food
// table. Every other case, including an event without a range, picks evenly among the rows of the
// player's food type, and answers 0 when there is no row to pick.
int PlayerService::GetFoodId(GameMode mode, int showActivityId) {
    if (mode == GameMode::ActivityMode) {
        for (const EventFoodRange& range : kEventFoods) {
            if (range.ActivityId == showActivityId) return engine::Random::Range(range.First, range.End);
        }
    }
    const QKFoodInfo* const* row = DataDraws::UniformItem(CurrFood());
    return row ? (*row)->Id() : 0;
}

const std::vector<const QKFoodInfo*>& PlayerService::CurrFood() {
    // The list is reused only while the food type it was built for is still the player's. An empty
    // list counts as a miss, so it is rebuilt on each call until rows turn up.
    if (!m_CurrFood.empty() && mFoodType == userData.mFoodType) return m_CurrFood;
    mFoodType = userData.mFoodType;
    m_CurrFood.clear();
    for (const QKFoodInfo* row : FoodInfoArray()) {
        if (row->Type() == mFoodType) m_CurrFood.push_back(row);
    }
    // Because an empty list is rebuilt on every call, the error would otherwise repeat with each
    // food request. Only the last reported type is remembered: if types 2, 3 and 2 again all come
    // up empty, three errors are logged.
    if (m_CurrFood.empty() && m_ReportedEmptyFoodType != mFoodType) {
        m_ReportedEmptyFoodType = mFoodType;
        engine::Log::Error("PlayerService.GetFoodId: no food rows of food type " + std::to_string(mFoodType) +
                           "; no food is spawned.");
    }
    return m_CurrFood;
}

const std::vector<const QKFoodInfo*>& PlayerService::FoodInfoArray() { return CachedRows(m_FoodInfoArray); }

const QKFoodInfo* PlayerService::GetFoodInfo(int id) { return FindById(FoodInfoArray(), id); }

// ---- Map.

const std::string& PlayerService::GetMapName() {
    return GetMapName(GetBattleMapId(ChosenMode(), PlayContext::Instance().GetShowActivityId()));
}

// An event's own map takes precedence over the player's choice. Activity 103 gives map 11 whatever
// userData holds, but only in ActivityMode; an event not in the table falls back to the chosen
// map.
int PlayerService::GetBattleMapId(GameMode mode, int showActivityId) const {
    if (mode == GameMode::ActivityMode) {
        for (const EventMap& map : kEventMaps) {
            if (map.ActivityId == showActivityId) return map.MapId;
        }
    }
    return userData.mMapID;
}

const std::string& PlayerService::GetMapName(int id) {
    // The function returns a reference, so the empty answer needs static storage to outlive the
    // call.
    static const std::string kNoGround;
    const std::vector<const QKMapItemInfo*>& rows = CachedRows(mapInfos);
    if (rows.empty()) {
        engine::Log::Error("PlayerService.GetMapName: no map rows; map " + std::to_string(id) + " has no ground.");
        return kNoGround;
    }
    const QKMapItemInfo* row = FindById(rows, id);
    // An id without a row shows the first map instead of nothing. Calling front() relies on the
    // check for empty rows above.
    return (row ? row : rows.front())->GameSpriteAsset();
}

const QKMapItemInfo* PlayerService::GetMapInfo(int id) { return FindById(CachedRows(mapInfos), id); }

// ---- Per-battle flags.

void PlayerService::InitRankgData() {
    // After this reset ShowFirstKill and ShowPlayerTopTen can each announce once more, and
    // GetAnimState answers false for places 1, 3, 5 and 10 until ChangeState sets them.
    mIsFirst = false;
    mFirestKill = false;
    isTopTen = false;
    mIsTenTh = false;
    mIsFifth = false;
    mIsThird = false;
}

// A place without a flag answers true, and ChangeState ignores the same places, so that answer
// never changes. A place added here needs a case in ChangeState and a reset in InitRankgData too.
bool PlayerService::GetAnimState(int grade) const {
    switch (grade) {
        case 1: return mIsFirst;
        case 3: return mIsThird;
        case 5: return mIsFifth;
        case 10: return mIsTenTh;
        default: return true;
    }
}

void PlayerService::ChangeState(int grade, bool state) {
    switch (grade) {
        case 1: mIsFirst = state; break;
        case 3: mIsThird = state; break;
        case 5: mIsFifth = state; break;
        case 10: mIsTenTh = state; break;
        default: break;
    }
}

void PlayerService::ShowFirstKill() {
    if (mFirestKill) return;
    // Raised before the push, so a receiver that ends up calling this method again returns at once
    // instead of announcing twice.
    mFirestKill = true;
    QKNotification::Push(this, Notice::EventId_Battle, Notice::ShowAchievementTip, kFirstKillTipTextId);
}

void PlayerService::ShowPlayerTopTen() {
    if (isTopTen) return;
    isTopTen = true;
    // Without the event component only the bottom hint is left out; the achievement tip below is
    // still pushed. The flag is already set by then, so the hint is not made up for later.
    if (appfw::EventComponent* events = GameEntryBase::Event) {
        events->Fire(this, ShowBottomHintEventArgs::Create(HintType::TopTen, kTopTenHintTextId));
    }
    QKNotification::Push(this, Notice::EventId_Battle, Notice::ShowAchievementTip, kTopTenTipTextId);
}

// ---- Numbers.

int PlayerService::SignificantNumber(int number, int length) {
    // Widened to 64 bits first, because the magnitude of the smallest int, 2147483648, does not
    // fit in an int.
    std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(number));
    int digits = 1;
    std::int64_t scale = 1;
    // Counts the decimal digits: for 12345 the scale climbs to 10000 and digits ends at 5. Zero
    // skips the loop and counts as one digit.
    while (magnitude / scale >= 10) {
        scale *= 10;
        ++digits;
    }
    if (length <= 0 || length >= digits) return number;
    std::int64_t unit = 1;
    for (int i = 0; i < digits - length; ++i) unit *= 10;
    std::int64_t kept = magnitude / unit;
    // Halves round away from zero, since the sign is put back only afterwards. With length 2,
    // 12345 has unit 1000, keeps 12 and leaves 345, giving 12000; 12500 leaves exactly half and
    // gives 13000, and -12500 gives -13000.
    if (2 * (magnitude % unit) >= unit) ++kept;
    const std::int64_t result = (number < 0 ? -kept : kept) * unit;
    // Rounding up can leave the int range: 2147483647 cut to three digits becomes 2150000000,
    // hence the saturating conversion.
    return SaturatingToInt(result);
}

}  // namespace qk::main
