// Setting and reading badge counts, and the badges computed from the goods counts and the player
// record's regain times.
#include "game/progression/RedDotDao.h"

#include <cstdint>

#include "framework/core/QKNotification.h"
#include "framework/core/QKTimeUtils.h"
#include "game/data/ConstantNotification.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"

namespace qk::main {
namespace {

// 1 while goods of that id are held or once the game clock has reached regainTime (Unix ms), else 0.
int HeldOrRegained(int goodsId, std::int64_t regainTime) {
    return PropService::Instance().GetCount(goodsId) > 0 || QKTimeUtils::CurrentTimeMillis() >= regainTime ? 1 : 0;
}

}  // namespace

void RedDotDao::Init() {
    RefreshReddotNum(SkinBadge, 1);
    RefreshSlotsRedNum();
    RefreshTurnTableRedNum();
    RefreshReddotNum(RankBadge, 1);
}

void RedDotDao::RefreshReddotNum(int id, int num) {
    if (!mReddotNumDict) mReddotNumDict.emplace();
    const auto [it, added] = mReddotNumDict->try_emplace(id, num);
    if (!added) {
        if (it->second == num) return;
        it->second = num;
    }
    QKNotification::Push(this, Constant::Notification::EventId_RefreshRedData, {}, id);
}

int RedDotDao::GetRedDotNum(int id) {
    if (!mReddotNumDict) return 0;
    return (*mReddotNumDict)[id];
}

void RedDotDao::RefreshSlotsRedNum() {
    RefreshReddotNum(SlotsBadge,
                     HeldOrRegained(PropService::SlotsTickets, PlayerService::Instance().userData.slotsRegainTime));
}

void RedDotDao::RefreshTurnTableRedNum() {
    RefreshReddotNum(TurnTableBadge,
                     HeldOrRegained(PropService::WheelSpins, PlayerService::Instance().userData.mLuckWheelNextAdTime));
}

}  // namespace qk::main
