// The records of the platform's network state and remote configuration: the network states, and one
// remote-configuration entry with its typed readers (the login result is the server client's).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/QKList.h"
#include "framework/core/QKModelBase.h"
#include "framework/net/NetRecords.h"
#include "runtime/appfw/json/JsonMembers.h"

namespace qk {

// AloneAPPNotNet: the device reports a connection, but the connectivity probe reaches nothing.
enum class EnumNetWorkState { None = -1, No = 0, Wifi = 1, Mobile = 2, AloneAPPNotNet = 3 };

enum class QKDataType { Int = 1, Long = 2, Double = 3, Bool = 4, Json = 5, String = 6 };

// One remote-configuration entry: a key and its value as text, read as a number or boolean on demand.
// A typed reader parses the text once and keeps the result. A text that is not a value of that type
// answers the type's default and is logged once (naming the key); it never throws.
class FBCData : public QKModelBase {
public:
    QKDataType mDataType = QKDataType::String;
    int mSource = 0;
    std::string mKey;
    std::string mValue;
    bool mIsAssign = false;  // a typed value has been read and is kept below
    int mInt = 0;
    std::int64_t mLong = 0;
    bool mBool = false;
    double mDouble = 0.0;

    const std::string& Value() const { return mValue; }
    // Decimal integers with an optional sign and surrounding blanks.
    int Int();
    std::int64_t Long();
    // Invariant form: '.' as the decimal point, exponent allowed.
    double Double();
    // "true" or "false" in any letter case, surrounding blanks allowed.
    bool Bool();

    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        member("mDataType", record.mDataType);
        member("mSource", record.mSource);
        member("mKey", record.mKey);
        member("mValue", record.mValue);
        member("mIsAssign", record.mIsAssign);
        member("mInt", record.mInt);
        member("mLong", record.mLong);
        member("mBool", record.mBool);
        member("mDouble", record.mDouble);
    }
    friend void ReadJson(appfw::JsonReader& reader, FBCData& data) { appfw::ReadMembers(reader, data); }
    friend void WriteJson(appfw::OrderedJson& out, const FBCData& data) { appfw::WriteMembers(out, data); }

private:
    template <class T>
    T Read(T& cache);
};

// A delivery of remote-configuration entries: {"mValue":[entry, ...]}.
using FBCDataList = QKList<FBCData>;

}  // namespace qk
