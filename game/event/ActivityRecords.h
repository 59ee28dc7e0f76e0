// The seasonal event's records: the window remote configuration delivers, each event's saved progress
// and sign-in (JSON objects keyed by event id), the day records of the running sign-in, and the
// record of an earlier event that is only read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/QKTimeUtils.h"
#include "game/data/records/SavedRecord.h"

namespace qk::main {

// The event window; in memory only. Times are Unix seconds: the event runs for every second s with
// StartTime <= s < FinishTime. ActivityType (an optional member of the remote object, 0 when absent)
// is the event's kind; kinds 2 and 3 open the event sign-in. HomeForm (optional) names the layout the
// home screen (form 100) opens while the event runs.
struct FirebaseActivityData {
    int ActivityId = 0;
    std::int64_t StartTime = 0;
    std::int64_t FinishTime = 0;
    int ActivityType = 0;
    std::string HomeForm;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("ActivityId", r.ActivityId);
        member("StartTime", r.StartTime);
        member("FinishTime", r.FinishTime);
        member("ActivityType", r.ActivityType);
        member("HomeForm", r.HomeForm);
    }
};

// A UTC+8 wall-clock instant stored as the invariant general date-time text "MM/dd/yyyy HH:mm:ss"
// (whole seconds). A text of another shape does not read.
struct ActivityDateTime {
    QKTimeUtils::DateTime Value{};

    static std::string Format(QKTimeUtils::DateTime value);
    static std::optional<QKTimeUtils::DateTime> Parse(std::string_view text);
};
void ReadJson(appfw::JsonReader& reader, ActivityDateTime& value);
void WriteJson(appfw::OrderedJson& out, const ActivityDateTime& value);

// Which of an event's five boxes are opened; stored as the members GetBox1Reward to GetBox5Reward.
struct ActivityBoxFlags {
    static constexpr int BoxCount = 5;

    bool GetBox1Reward = false;
    bool GetBox2Reward = false;
    bool GetBox3Reward = false;
    bool GetBox4Reward = false;
    bool GetBox5Reward = false;

    // Box 1 to 5 opened; false for any other id.
    bool IsBoxOpened(int boxId) const;
    // Marks box 1 to 5 opened; false, nothing changed, for any other id.
    bool SetBoxOpened(int boxId);

    template <class Self, class Member>
    static void BoxMembers(Self& r, Member& member) {
        member("GetBox1Reward", r.GetBox1Reward);
        member("GetBox2Reward", r.GetBox2Reward);
        member("GetBox3Reward", r.GetBox3Reward);
        member("GetBox4Reward", r.GetBox4Reward);
        member("GetBox5Reward", r.GetBox5Reward);
    }
};

// The progress of one event. A new record has the duck ad available at once (ClickAdBtnTime = now).
struct ActivityTemplateData : ActivityBoxFlags {
    bool BuyOrdinaryVip = false;  // the pass's ordinary tier was taken
    bool BuySeniorVip = false;    // the pass's advanced tier was taken
    int mActivityId = 0;          // the event, also the record's key
    ActivityDateTime ClickAdBtnTime;  // the duck ad may be watched again once this lies in the past
    int PlayGames = 0;                // event battles started
    int ActivtyShowAdNums = 0;        // duck ads watched
    int ActivtyCountingShowAdNums = 0;

    static ActivityTemplateData New(int activityId);

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("BuyOrdinaryVip", r.BuyOrdinaryVip);
        member("BuySeniorVip", r.BuySeniorVip);
        member("mActivityId", r.mActivityId);
        BoxMembers(r, member);
        member("ClickAdBtnTime", r.ClickAdBtnTime);
        member("PlayGames", r.PlayGames);
        member("ActivtyShowAdNums", r.ActivtyShowAdNums);
        member("ActivtyCountingShowAdNums", r.ActivtyCountingShowAdNums);
    }
};

// The sign-in of one event: the Sort numbers of the signed days in signing order and how they were signed.
struct ActivitySignInData {
    int mActivityId = 0;
    std::vector<int> mReceivedRewardId;
    int OrdinarySignInNums = 0;
    int AdSignInNums = 0;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("mActivityId", r.mActivityId);
        member("mReceivedRewardId", r.mReceivedRewardId);
        member("OrdinarySignInNums", r.OrdinarySignInNums);
        member("AdSignInNums", r.AdSignInNums);
    }
};

// Records of every event met so far, stored as one JSON object whose member names are the event ids in
// decimal. Earlier events' records stay. A member name that is no positive id, or a value that does not
// read as a T, makes the whole text unreadable (the store then keeps it aside).
template <class T>
struct ActivityRecordDictionary {
    std::map<int, T> Records;

    T* Find(int activityId) {
        const auto it = Records.find(activityId);
        return it == Records.end() ? nullptr : &it->second;
    }
};

namespace activity_records {
std::optional<int> ParseEventId(std::string_view text);
}

template <class T>
void ReadJson(appfw::JsonReader& reader, ActivityRecordDictionary<T>& dictionary) {
    const appfw::JsonValue& value = reader.Value();
    if (!value.is_object()) {
        reader.AddError("expected an object keyed by event id");
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::optional<int> id = activity_records::ParseEventId(it.key());
        if (!id) {
            reader.AddError("member '" + it.key() + "' is no event id");
            return;
        }
        T record{};
        appfw::JsonReader child(it.value(), reader.Path() + "." + it.key());
        appfw::ReadMembers(child, record);
        if (!child.Ok()) {
            reader.AddError(child.ErrorText());
            return;
        }
        dictionary.Records[*id] = std::move(record);
    }
}

template <class T>
void WriteJson(appfw::OrderedJson& out, const ActivityRecordDictionary<T>& dictionary) {
    out = appfw::OrderedJson::object();
    for (const auto& [id, record] : dictionary.Records) out[std::to_string(id)] = appfw::ToJson(record);
}

using ActivityTemplateDictionary = ActivityRecordDictionary<ActivityTemplateData>;
using ActivitySignInDictionary = ActivityRecordDictionary<ActivitySignInData>;

// One day of the running event's sign-in, rebuilt from the table rows; not saved.
struct SignInRewardData {
    static constexpr int Later = 0;
    static constexpr int Today = 1;
    static constexpr int Signed = 2;
    static constexpr int Missed = 3;

    int mSortId = 0;      // day number, 1 for the window's first day
    int mInfoId = 0;      // the sign-in table row (reward goods, count, icon), looked up at each use
    std::string mTitleTip;  // "{month}.{day}" without leading zeros
    int Status = Later;

    SignInRewardData() = default;
    SignInRewardData(int id, int infoId, std::string tip, int status)
        : mSortId(id), mInfoId(infoId), mTitleTip(std::move(tip)), Status(status) {}
    // Whether the day can still be signed (today, or an earlier day left out).
    bool Claimable() const { return Status == Today || Status == Missed; }
};

// The progress record of an earlier event under "SummerData"; read only.
struct SummerActivityData : ActivityBoxFlags {
    bool BuyOrdinaryVip = false;
    bool BuySeniorVip = false;
    ActivityDateTime ClickAdBtnTime;
    int PlayGames = 0;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("BuyOrdinaryVip", r.BuyOrdinaryVip);
        member("BuySeniorVip", r.BuySeniorVip);
        BoxMembers(r, member);
        member("ClickAdBtnTime", r.ClickAdBtnTime);
        member("PlayGames", r.PlayGames);
    }
};

}  // namespace qk::main
