// A new bookkeeping record's values.
#include "game/data/records/CommonData.h"

namespace qk::main {

namespace {
// Starts from the field defaults and stamps only a few over them, so registerTime, loginTimes and
// the one-time markers stay zero or false.
constexpr std::int64_t HourMillis = 60LL * 60 * 1000;
}

CommonData CommonData::NewRecord(std::int64_t now, std::int64_t networkNow) {
    CommonData record;
    record.refreshTimer = now;
    record.loginDay = 1;
    record.loginTime = now;
    record.newPlayerTime = networkNow + 24 * HourMillis;
    record.newPlayLoginTime = networkNow + 48 * HourMillis;
    return record;
}

}  // namespace qk::main
