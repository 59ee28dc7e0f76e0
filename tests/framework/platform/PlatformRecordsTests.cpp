// The JSON of the ad and remote-configuration records exactly as the native side writes and reads it:
// members in this order, read back whole, absent members left at their defaults.
#include <gtest/gtest.h>

#include <string>

#include "framework/platform/AdRecords.h"
#include "framework/platform/PlatformRecords.h"

namespace qk {
namespace {

// The record writes the golden text, and the golden text reads back into a record that writes it again.
template <class T>
void ExpectGolden(const T& record, const std::string& golden) {
    EXPECT_EQ(QKModelBase::Serialization(record), golden);
    const std::optional<T> read = QKModelBase::Create<T>(golden);
    ASSERT_TRUE(read) << golden;
    EXPECT_EQ(QKModelBase::Serialization(*read), golden);
}

TEST(PlatformRecordsJson, AdResult) {
    QKAdData full(AdsType::AT_RewardVideo, "sp01", CallBackStatus::CALL_CLOSE);
    full.adUnitId = "unit";
    full.adSourceName = "net";
    full.adSourceId = "7";
    full.ecpm = "1.5";
    full.mErrorCode = "404";
    full.mErrorMessage = "no fill";
    full.mRequestId = 12;
    ExpectGolden(full, R"({"mType":4,"mStatus":15,"adUnitId":"unit","adSourceName":"net","adSourceId":"7",)"
                       R"("ecpm":"1.5","mPlaceId":"sp01","mErrorCode":"404","mErrorMessage":"no fill","mRequestId":12})");
    ExpectGolden(QKModelBase::Create<QKAdData>("{}").value(),
                 R"({"mType":0,"mStatus":2,"adUnitId":"","adSourceName":"","adSourceId":"","ecpm":"",)"
                 R"("mPlaceId":"","mErrorCode":"","mErrorMessage":"","mRequestId":0})");
}

TEST(PlatformRecordsJson, ConfigurableAdParameters) {
    AdParam param;
    param.Values = {"cp01", 8, 1, 2, 3, 4, 5, 6, 7, 9, 10};
    ExpectGolden(param, R"({"mCpPlaceId":"cp01","mType":8,"mPosX":1,"mPosY":2,"mValue":3,"mHeight":4,)"
                        R"("mWidth":5,"mGameCount":6,"mRoundCount":7,"mStage":9,"mRequestId":10})");
}

TEST(PlatformRecordsJson, RemoteConfigurationEntries) {
    FBCData entry;
    entry.mDataType = QKDataType::Long;
    entry.mSource = 2;
    entry.mKey = "event_time";
    entry.mValue = "1_2";
    entry.mIsAssign = true;
    entry.mInt = -3;
    entry.mLong = 1640880000000;
    entry.mBool = true;
    entry.mDouble = 2.5;
    const std::string entryJson = R"({"mDataType":2,"mSource":2,"mKey":"event_time","mValue":"1_2","mIsAssign":true,)"
                                  R"("mInt":-3,"mLong":1640880000000,"mBool":true,"mDouble":2.5})";
    ExpectGolden(entry, entryJson);

    FBCDataList list;
    list.mValue = {entry, FBCData{}};
    ExpectGolden(list, R"({"mValue":[)" + entryJson +
                           R"(,{"mDataType":6,"mSource":0,"mKey":"","mValue":"","mIsAssign":false,"mInt":0,)"
                           R"("mLong":0,"mBool":false,"mDouble":0.0}]})");
}

}  // namespace
}  // namespace qk
