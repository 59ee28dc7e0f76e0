// The running event's sign-in: whether it is open, its saved record, and the day records built from the
// event's sign-in rows against today's date.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "game/data/ConstantDataKey.h"
#include "game/data/GameTables.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKActivitySignInInfo.h"
#include "game/event/ActivityService.h"
#include "game/progression/RedDotDao.h"

namespace qk::main {

namespace {
constexpr int SignInBadge = 1010;
constexpr int AdSignIn = 2;

// Month and day without leading zeros, so 7 March reads "3.7".
std::string DayTitle(QKTimeUtils::DateTime day) {
    const std::chrono::year_month_day date(std::chrono::floor<std::chrono::days>(day));
    return std::to_string(static_cast<unsigned>(date.month())) + "." + std::to_string(static_cast<unsigned>(date.day()));
}
}  // namespace

int ActivityService::GetShowActivitySignStatus() {
    // Worked out afresh at each call, so the sign-in closes by itself once the window ends.
    // RunningId does not update ActivityId, which is why ActivitySignInData calls
    // GetShowActivityId as well.
    mActivitySignInStatus = m_ActivityData && HasSignInKind(ActivityType) && RunningId() > 0 ? 2 : 0;
    return mActivitySignInStatus;
}

void ActivityService::InitActivitySignInData() {
    if (m_SignInLoaded) return;
    m_SignInLoaded = true;
    mActivitySignInDict = {};
    SavedRecordStore::LoadRegistered(Constant::DataKey::ActivitySignInData, mActivitySignInDict);
    for (auto& [id, record] : mActivitySignInDict.Records) record.mActivityId = id;
}

// The status is checked before anything is loaded or created, so a closed sign-in leaves no record
// behind. A new record exists in memory only, until SaveActivitySignInData writes the dictionary.
ActivitySignInData* ActivityService::ActivitySignInData() {
    if (GetShowActivitySignStatus() != 2) return nullptr;
    InitActivitySignInData();
    const int id = GetShowActivityId();
    if (SignInRecord* record = mActivitySignInDict.Find(id)) return record;
    SignInRecord& record = mActivitySignInDict.Records[id];
    record.mActivityId = id;
    return &record;
}

void ActivityService::BuildSignInDays() {
    mSignInDataDict.clear();
    // Must run before the row loop: besides fetching the record it refreshes ActivityId, which the
    // loop uses to pick the event's rows.
    const SignInRecord* signIn = ActivitySignInData();
    if (!signIn || !m_ActivityData) return;
    const QKTimeUtils::DateTime start = QKTimeUtils::GetDateTime(m_ActivityData->StartTime);
    const QKTimeUtils::DateTime now = QKTimeUtils::CurrentNetTime();
    const std::vector<int>& received = signIn->mReceivedRewardId;
    for (const QKActivitySignInInfo* row : GameTables::Rows<QKActivitySignInInfo>()) {
        if (row->ActivityId() != ActivityId) continue;
        // Sort counts from 1, so day 1 falls on the window's start and day 3 two days later, at
        // the same time of day as the start.
        const QKTimeUtils::DateTime day = start + std::chrono::days(row->Sort() - 1);
        // The tests run in order of precedence. A signed day stays Signed even if it is today.
        // Today is tested before the past because today's slot carries the start's time of day: at
        // 15:00, a 09:00 slot would otherwise count as Missed and a 20:00 slot as Later.
        int status = SignInRewardData::Later;
        if (std::find(received.begin(), received.end(), row->Sort()) != received.end())
            status = SignInRewardData::Signed;
        else if (QKTimeUtils::IsToday(day))
            status = SignInRewardData::Today;
        else if (day <= now)
            status = SignInRewardData::Missed;
        // If two rows of the event share a Sort, the later one replaces the earlier.
        mSignInDataDict.insert_or_assign(row->Sort(), SignInRewardData(row->Sort(), row->Id(), DayTitle(day), status));
    }
    // The build time and event id are what GetDataById compares to decide whether the records are
    // out of date.
    m_SignInBuiltOn = now;
    m_SignInBuiltFor = ActivityId;
    // The badge is left as it is when the event has no sign-in rows.
    if (!mSignInDataDict.empty()) RedDotDao::Instance().RefreshReddotNum(SignInBadge, CountClaimableDays());
}

int ActivityService::CountClaimableDays() const {
    return static_cast<int>(std::count_if(mSignInDataDict.begin(), mSignInDataDict.end(),
                                          [](const auto& day) { return day.second.Claimable(); }));
}

bool ActivityService::HasSignInActivity() {
    if (GetShowActivitySignStatus() != 2) return false;
    BuildSignInDays();
    if (mSignInDataDict.empty()) return false;
    RefreshSignInData();
    return true;
}

void ActivityService::RefreshSignInData() {
    if (!m_ActivityData) return;
    const auto span = QKTimeUtils::CurrentNetTime() - QKTimeUtils::GetDateTime(m_ActivityData->StartTime);
    // A span of 36 hours gives 1.5. The fraction matters to GetDataById, which changes its page as
    // soon as the value passes 7.
    mSignInDays = std::fabs(std::chrono::duration<double, std::ratio<86400>>(span).count());
}

const SignInRewardData* ActivityService::GetDataById(int posId) {
    // Before the first build the stored date and event id are still defaults, so the first request
    // counts as stale and builds the records.
    const bool stale = !QKTimeUtils::IsToday(m_SignInBuiltOn) || m_SignInBuiltFor != GetShowActivityId();
    // HasSignInActivity can return before it rebuilds, when the sign-in is closed, so the old
    // event's days are cleared here and the lookup below finds nothing.
    if (stale && !HasSignInActivity()) mSignInDataDict.clear();
    // At exactly 7.0 days position 1 still shows day 1; at 7.5 it shows day 8 and position 7 shows
    // day 14.
    const int sortId = mSignInDays <= SignInPositions ? posId : posId + SignInPositions;
    const auto it = mSignInDataDict.find(sortId);
    return it == mSignInDataDict.end() ? nullptr : &it->second;
}

void ActivityService::GetRewardById(int sortId, int type) {
    if (const auto it = mSignInDataDict.find(sortId); it != mSignInDataDict.end()) {
        // The built record is updated in place, so the form and the badge reflect the signing
        // without a rebuild.
        it->second.Status = SignInRewardData::Signed;
        RedDotDao::Instance().RefreshReddotNum(SignInBadge, CountClaimableDays());
    }
    SignInRecord* record = ActivitySignInData();
    if (!record) return;
    std::vector<int>& received = record->mReceivedRewardId;
    // A day already recorded ends here, which keeps the two counters at one count per signed day
    // and avoids a needless write.
    if (std::find(received.begin(), received.end(), sortId) != received.end()) return;
    received.push_back(sortId);
    ++(type == AdSignIn ? record->AdSignInNums : record->OrdinarySignInNums);
    SaveActivitySignInData();
}

void ActivityService::SaveActivitySignInData() {
    if (!ActivitySignInData()) return;
    SavedRecordStore::SaveRegistered(Constant::DataKey::ActivitySignInData, mActivitySignInDict);
}

}  // namespace qk::main
