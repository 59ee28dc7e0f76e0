// The event window, the running event's progress, its boxes and the event badge.
#include "game/event/ActivityService.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKActivityInfo.h"
#include "game/progression/PropService.h"
#include "game/progression/RedDotDao.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "game/wardrobe/SkinService.h"

namespace qk::main {

namespace {
constexpr int RewardSkinSource = 4;  // a skin granted as a reward

// Flooring to whole days first is what lets the time be split into year, month and day; the time
// of day is dropped. The text only goes into the log line of an accepted window.
std::string WindowDate(std::int64_t seconds) {
    const auto day = std::chrono::floor<std::chrono::days>(QKTimeUtils::GetDateTime(seconds));
    const std::chrono::year_month_day date(day);
    char text[32];
    std::snprintf(text, sizeof(text), "%04d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Turns an event table row id into its box number, and 0 doubles as "not a box row": row 10503
// gives 3, while 10500 gives 0 because box numbers start at 1. Callers that start from a box id
// add BoxRowBase and pass the sum through here, which makes this the one range check for box ids.
int BoxIdOfRow(int rowId) {
    const int boxId = rowId - ActivityService::BoxRowBase;
    return boxId >= 1 && boxId <= ActivityTemplateData::BoxCount ? boxId : 0;
}
}  // namespace

// ---- Window.

std::int64_t ActivityService::NowSecond() { return QKTimeUtils::CurrentTimeMillis() / 1000; }

// The finish second is already outside the window: with StartTime 100 and FinishTime 200, seconds
// 100 to 199 give the id and 200 gives 0. Being const and free of side effects, it can serve
// RunningHomeLayout and the sign-in status without touching ActivityId.
int ActivityService::RunningId() const {
    if (!m_ActivityData) return 0;
    const std::int64_t now = NowSecond();
    return m_ActivityData->StartTime <= now && now < m_ActivityData->FinishTime ? m_ActivityData->ActivityId : 0;
}

int ActivityService::GetShowActivityId() {
    ActivityId = RunningId();
    return ActivityId;
}

std::string ActivityService::RunningHomeLayout() const {
    return m_ActivityData && RunningId() > 0 ? m_ActivityData->HomeForm : std::string();
}

// Everything is parsed and checked in locals, and the held window is replaced only after the last
// check. Each early return therefore leaves the window, ActivityType and ActivityId alone and
// announces nothing.
void ActivityService::InitActivityData(std::string_view data) {
    const appfw::JsonParseResult parsed = appfw::ParseJson(data);
    if (!parsed.ok) {
        QKDebug::Error("ActivityService: the event window is not JSON, the window stays: " + parsed.error);
        return;
    }
    // A JSON null is a valid answer, unlike a parse failure: it drops the window and still runs on
    // to the id refresh and the announcement below.
    if (parsed.value.is_null()) {
        m_ActivityData.reset();
        ActivityType = 0;
        QKDebug::Log("ActivityService: no event window");
    } else {
        FirebaseActivityData window;
        appfw::JsonReader reader(parsed.value, "FirebaseActivityData");
        if (!reader.ReadAll(window)) {
            QKDebug::Error("ActivityService: the event window does not read, the window stays: " + reader.ErrorText());
            return;
        }
        // Equal start and finish times are refused too, since a window that excludes its finish
        // second could then never run. An empty object fails on the id, because missing members
        // read as 0.
        if (window.ActivityId <= 0 || window.FinishTime <= window.StartTime) {
            QKDebug::Error("ActivityService: event window " + std::to_string(window.ActivityId) + " from " +
                           std::to_string(window.StartTime) + " to " + std::to_string(window.FinishTime) +
                           " names no event or no time, the window stays");
            return;
        }
        m_ActivityData = window;
        ActivityType = window.ActivityType;
        QKDebug::Log("ActivityService: event " + std::to_string(window.ActivityId) + " from " +
                     WindowDate(window.StartTime) + " to " + WindowDate(window.FinishTime));
    }
    // ActivityId is refreshed before the announcement, so that whoever reacts to it already finds
    // the id that belongs to the new window, or 0 after a removal.
    GetShowActivityId();
    AnnounceToHome();
}

#ifdef SNAKE_DEV_TOOLS
// Skips the checks that a delivered window goes through. Kind 0 is not one of the sign-in kinds,
// so the sign-in stays closed under such a window.
void ActivityService::InitActivityTemplateData(int id, std::int64_t startTime, std::int64_t finishTime) {
    m_ActivityData = FirebaseActivityData{id, startTime, finishTime, 0};
    ActivityType = 0;
    GetShowActivityId();
    QKDebug::Log("ActivityService: development window of event " + std::to_string(id));
    AnnounceToHome();
}
#endif

void ActivityService::AnnounceToHome() const {
    // A window that arrives, changes or goes while the home screen shows: its event button, badge and
    // sign-in button look again.
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::HomeForm))
        QKNotification::Push(nullptr, Constant::Notification::EventId_Home, Constant::Notification::RefreshActivityInfo);
}

// ---- Progress.

void ActivityService::InitActivityTemplateData() {
    if (m_ProgressLoaded) return;
    // Set before the load and whatever its outcome, so the saved text is read a single time and
    // later calls cannot overwrite progress made since.
    m_ProgressLoaded = true;
    mActivityDataDict = {};
    SavedRecordStore::LoadRegistered(Constant::DataKey::ActivityData, mActivityDataDict);
    // The dictionary key decides which event a record belongs to, so the id inside each record is
    // overwritten with it. CanWatchDuckAd relies on that id being positive.
    for (auto& [id, record] : mActivityDataDict.Records) record.mActivityId = id;
}

// Loading comes before the lookup; otherwise a fresh record could be created for an event whose
// saved one had not been read yet. The id is asked for anew at each call, so the answer switches
// records when the window starts, ends or changes.
ActivityTemplateData& ActivityService::ActivityTemplateData() {
    InitActivityTemplateData();
    const int id = GetShowActivityId();
    if (id <= 0) {
        // Renewed at each call, so changes that an earlier caller made to the blank record do not
        // carry over.
        m_NoEventRecord = ProgressRecord::New(0);
        return m_NoEventRecord;
    }
    if (ProgressRecord* record = mActivityDataDict.Find(id)) return *record;
    return mActivityDataDict.Records[id] = ProgressRecord::New(id);
}

// Writes the whole dictionary, so records of earlier events stay in the saved text beside the
// running one.
void ActivityService::SaveActivityData() {
    InitActivityTemplateData();
    if (GetShowActivityId() <= 0) return;
    ActivityTemplateData();  // the running event's record is in the dictionary
    SavedRecordStore::SaveRegistered(Constant::DataKey::ActivityData, mActivityDataDict);
}

void ActivityService::ActivityGetBoxReward(int boxId) {
    ActivityTemplateData().SetBoxOpened(boxId);
    SaveActivityData();
}

// Without a running event the increment lands on the blank record and SaveActivityData returns
// early, so nothing is kept. The other progress operations that change a record and then save work
// the same way.
void ActivityService::AddPlayTemplateGameNums() {
    ++ActivityTemplateData().PlayGames;
    SaveActivityData();
}

void ActivityService::ActivityClickAdBtn() {
    ProgressRecord& record = ActivityTemplateData();
    // Stores the end of the cool-down, not the moment of the press: an ad counted at 10:00 stores
    // 16:00, and CanWatchDuckAd still refuses at exactly 16:00.
    record.ClickAdBtnTime.Value = QKTimeUtils::CurrentNetTime() + std::chrono::hours(DuckAdHours);
    ++record.ActivtyShowAdNums;
    SaveActivityData();
}

void ActivityService::ActivityCountingClickAdBtn() {
    ++ActivityTemplateData().ActivtyCountingShowAdNums;
    SaveActivityData();
}

bool ActivityService::CanWatchDuckAd() {
    const ProgressRecord& record = ActivityTemplateData();
    // The id test covers the case of no running event, where the record is the blank one with id
    // 0.
    return record.mActivityId > 0 && record.ClickAdBtnTime.Value < QKTimeUtils::CurrentNetTime();
}

bool ActivityService::ClaimDuckAdReward() {
    if (!CanWatchDuckAd()) {
        QKDebug::LogWarning("ActivityService: the duck ad's reward came while the ad was not available; nothing granted");
        return false;
    }
    // The cool-down is started and saved before the ducks are added, so a second claim straight
    // afterwards fails the check above.
    ActivityClickAdBtn();
    PropService::Instance().AddProp(EventCurrency, DuckAdReward);
    return true;
}

// ---- Boxes.

ActivityBoxState ActivityService::GetBoxState(int boxId, int ducks) {
    // An opened box stays Opened whatever the duck count, so this test comes before the table is
    // consulted.
    if (ActivityTemplateData().IsBoxOpened(boxId)) return ActivityBoxState::Opened;
    // A box id out of range skips the lookup and leaves row null, which ends as Locked, just like
    // a missing row.
    const QKActivityInfo* row = BoxIdOfRow(BoxRowBase + boxId) ? GameTables::Find<QKActivityInfo>(BoxRowBase + boxId) : nullptr;
    return row && ducks >= row->DucksNum() ? ActivityBoxState::Openable : ActivityBoxState::Locked;
}

bool ActivityService::HasBoxReward() {
    const int ducks = PropService::Instance().GetCount(EventCurrency);
    const ProgressRecord& record = ActivityTemplateData();
    for (const QKActivityInfo* row : GameTables::Rows<QKActivityInfo>()) {
        // Rows whose id is not a box row give 0 and are passed over, so the table may hold other
        // rows as well.
        const int boxId = BoxIdOfRow(row->Id());
        if (boxId && !record.IsBoxOpened(boxId) && ducks >= row->DucksNum()) return true;
    }
    return false;
}

void ActivityService::RefreshActivityRedDot() {
    if (GetShowActivityId() <= 0) return;
    RedDotDao::Instance().RefreshActivityBtnNum(HasBoxReward() ? 1 : 0);
}

// Every condition is tested before anything changes, so an empty result means that no goods, skin
// or mark were given. The order from there on is: build the grant, mark and save the box, then
// hand out the goods and the skin.
std::optional<ActivityBoxGrant> ActivityService::OpenBoxReward(int boxId) {
    if (GetShowActivityId() <= 0 || !BoxIdOfRow(BoxRowBase + boxId)) return std::nullopt;
    if (ActivityTemplateData().IsBoxOpened(boxId)) return std::nullopt;
    const QKActivityInfo* row = GameTables::Find<QKActivityInfo>(BoxRowBase + boxId);
    if (!row) {
        QKDebug::Error("没有找到对应的奖励表: " + std::to_string(BoxRowBase + boxId));
        return std::nullopt;
    }
    PropService& props = PropService::Instance();
    // Reaching the threshold exactly is enough: a row asking for 500 ducks opens at 500 and
    // refuses at 499.
    if (props.GetCount(EventCurrency) < row->DucksNum()) return std::nullopt;

    ActivityBoxGrant grant;
    grant.SkinId = row->SkinId() > 0 ? row->SkinId() : 0;
    // Each entry is taken by value, so doubling changes the copy and not the reward list: a row
    // entry of 50 goes into the grant as 100. The same doubled numbers are later added to the
    // player's goods and returned for display.
    for (GoodsData goods : props.GetRewards(row->RewardData())) {
        goods.nums *= 2;
        grant.Goods.push_back(goods);
    }
    // Marked before the goods go out, so that nothing the grants announce can open the box again.
    ActivityGetBoxReward(boxId);
    for (const GoodsData& goods : grant.Goods) props.AddProp(goods.gid, goods.nums);
    if (grant.SkinId > 0) SkinService::Instance().AddSkin(grant.SkinId, RewardSkinSource, false);
    return grant;
}

// ---- The earlier event.

SummerActivityData ActivityService::SummerActivityData() {
    SummerRecord record;
    // Preset before the load, so a field that the load leaves untouched holds the current time.
    record.ClickAdBtnTime.Value = QKTimeUtils::CurrentNetTime();
    SavedRecordStore::LoadRegistered(Constant::DataKey::SummerData, record);
    return record;
}

}  // namespace qk::main
