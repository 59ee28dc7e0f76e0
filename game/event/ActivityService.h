// The seasonal event: the window remote configuration delivers and whether an event runs now, each
// event's saved progress (boxes, the duck ad, counters) and sign-in, and the event badges.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "game/data/records/GoodsData.h"
#include "game/event/ActivityRecords.h"

namespace qk::main {

class QKActivityInfo;

// What a box shows on the event's bar.
enum class ActivityBoxState {
    Locked,    // not opened, too few ducks
    Openable,  // not opened, enough ducks
    Opened,
};

// What opening a box granted: its goods already doubled, and its skin (0 for none).
struct ActivityBoxGrant {
    std::vector<GoodsData> Goods;
    int SkinId = 0;
};

// Main thread only. Progress and sign-in records are looked up by the running event's id at every
// access, so a record is never bound to an event that was not yet known; nothing is created or saved
// for event 0 (no event): progress operations then change nothing. The saved texts are read once per
// run; every change rewrites the whole text under its key ("ActivityData", "ActivitySignInData").
class ActivityService : public Singleton<ActivityService> {
public:
    using ProgressRecord = ::qk::main::ActivityTemplateData;
    using SignInRecord = ::qk::main::ActivitySignInData;
    using SummerRecord = ::qk::main::SummerActivityData;

    static constexpr int EventCurrency = 11014;  // ducks
    static constexpr int BoxRowBase = 10500;     // box i is event table row 10500 + i
    static constexpr int DuckAdHours = 6;        // the duck ad's cool-down
    static constexpr int DuckAdReward = 1000;
    static constexpr int SignInPositions = 7;   // days the sign-in form shows at once
    // Kinds of event whose sign-in opens.
    static bool HasSignInKind(int activityType) { return activityType == 2 || activityType == 3; }

    // ---- The window and the running event.

    // Takes the remote window: a JSON object {ActivityId, StartTime, FinishTime} in Unix seconds (other
    // members ignored, missing ones 0); the JSON text null removes the window. Text that is not JSON, no
    // object, or a window with no positive id or that ends before it starts is logged and leaves the
    // window as it was. While the home screen is open, a change is announced on channel 6000
    // ("RefreshActivityInfo").
    void InitActivityData(std::string_view data);
    // The running event's id, 0 when none: the window's id while StartTime <= now < FinishTime in whole
    // Unix seconds of the game clock. Also stored in ActivityId. A clock read and two comparisons.
    int GetShowActivityId();
    // The window held now; null before remote configuration delivered one.
    const FirebaseActivityData* ActivityData() const { return m_ActivityData ? &*m_ActivityData : nullptr; }
    // The home screen's layout the running event's window names; empty without one.
    std::string RunningHomeLayout() const;
#ifdef SNAKE_DEV_TOOLS
    // Replaces the window (the development window: event 112 from 1696931019 to 1705852800).
    void InitActivityTemplateData(int id, std::int64_t startTime, std::int64_t finishTime);
#endif

    int ActivityId = 0;    // the last answer of GetShowActivityId
    int ActivityType = 0;  // the held window's kind

    // ---- Progress of the running event.

    // The running event's record, made (not yet saved) when the event has none. Without a running event
    // a blank record of event 0 that no operation keeps. Valid until the next call of this service.
    ProgressRecord& ActivityTemplateData();
    // Reads the saved progress once per run (an unreadable text is kept aside and logged).
    void InitActivityTemplateData();
    // Writes every event's progress; nothing without a running event.
    void SaveActivityData();
    // Marks box 1 to 5 opened and saves (any other id only saves).
    void ActivityGetBoxReward(int boxId);
    void AddPlayTemplateGameNums();
    // The duck ad is next available DuckAdHours from now; counts the ad; saves.
    void ActivityClickAdBtn();
    void ActivityCountingClickAdBtn();
    // Whether the duck ad's cool-down has passed (ClickAdBtnTime strictly before now) while an event runs.
    bool CanWatchDuckAd();
    // The duck ad's reward, once its video succeeded: while an event runs and the ad is available (checked
    // again, since the video took time), starts the cool-down, grants DuckAdReward ducks and answers true.
    bool ClaimDuckAdReward();

    // ---- Boxes.

    // Box 1 to 5's state for this many ducks; Locked for an id outside 1 to 5.
    ActivityBoxState GetBoxState(int boxId, int ducks);
    // Whether some box can be opened now.
    bool HasBoxReward();
    // Sets badge 1009 while an event runs; leaves it alone otherwise.
    void RefreshActivityRedDot();
    // The claim of box 1 to 5: only while an event runs, the box is not opened, its row exists and the
    // ducks reach its DucksNum (ducks are not spent). Grants the row's goods twice over and its skin (not
    // worn), marks the box opened and saves. Nothing otherwise; a missing row is logged.
    std::optional<ActivityBoxGrant> OpenBoxReward(int boxId);

    // ---- Sign-in of the running event.

    // 2 while the window runs and its kind opens a sign-in, else 0.
    int GetShowActivitySignStatus();
    // The running event's sign-in record (made, not saved, when missing); null while the sign-in is closed.
    // Valid until the next call of this service.
    SignInRecord* ActivitySignInData();
    void InitActivitySignInData();
    // Whether the sign-in is open and the event has sign-in rows. Rebuilds the day records (their status
    // follows today's date) and the sign-in badge (1010) at each call.
    bool HasSignInActivity();
    // mSignInDays: days (with fraction) between the window's start and now.
    void RefreshSignInData();
    // The day shown at position 1 to 7 (days 8 to 14 once more than 7 days passed); null for none. The day
    // records are rebuilt first when the date changed since they were built.
    const SignInRewardData* GetDataById(int posId);
    // Records day sortId as signed (type 2 through an ad, other ordinary), once; saves. The day's goods
    // are the caller's to grant.
    void GetRewardById(int sortId, int type);
    void SaveActivitySignInData();
    double SignInDays() const { return mSignInDays; }

    // ---- The earlier event's record ("SummerData"), read only; a blank one when missing.
    SummerRecord SummerActivityData();

private:
    friend class Singleton<ActivityService>;
    ActivityService() = default;

    // The running event's id without the window check's side effect on ActivityId.
    int RunningId() const;
    static std::int64_t NowSecond();
    void AnnounceToHome() const;
    void BuildSignInDays();
    int CountClaimableDays() const;

    std::optional<FirebaseActivityData> m_ActivityData;
    ActivityTemplateDictionary mActivityDataDict;
    bool m_ProgressLoaded = false;
    ProgressRecord m_NoEventRecord;
    int mActivitySignInStatus = 0;
    ActivitySignInDictionary mActivitySignInDict;
    bool m_SignInLoaded = false;
    std::map<int, SignInRewardData> mSignInDataDict;  // by Sort
    QKTimeUtils::DateTime m_SignInBuiltOn{};
    int m_SignInBuiltFor = 0;
    double mSignInDays = 0.0;
};

}  // namespace qk::main
