// The small records of the server client: the login result handed to login callbacks, and the
// payload types of the base commands (conditions, mail, notices), which carry no members here.
#pragma once

#include <string>

#include "framework/core/CallBackStatus.h"
#include "framework/core/QKModelBase.h"
#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/json/JsonWriter.h"

namespace qk {

class NetLoginData : public QKModelBase {
public:
    CallBackStatus mState = CallBackStatus::CALL_SUCCESS;
    std::string openid;
    std::string name;

    NetLoginData() = default;
    NetLoginData(std::string openId, std::string nickName) : openid(std::move(openId)), name(std::move(nickName)) {}

    friend void ReadJson(appfw::JsonReader& reader, NetLoginData& data) {
        reader.Read("mState", data.mState);
        reader.Read("openid", data.openid);
        reader.Read("name", data.name);
    }
    friend void WriteJson(appfw::OrderedJson& out, const NetLoginData& data) {
        out["mState"] = appfw::ToJson(data.mState);
        out["openid"] = data.openid;
        out["name"] = data.name;
    }
};

struct QKCondition {
    friend void ReadJson(appfw::JsonReader&, QKCondition&) {}
    friend void WriteJson(appfw::OrderedJson&, const QKCondition&) {}
};

struct QKMail {
    friend void ReadJson(appfw::JsonReader&, QKMail&) {}
    friend void WriteJson(appfw::OrderedJson&, const QKMail&) {}
};

struct NoticeData {
    friend void ReadJson(appfw::JsonReader&, NoticeData&) {}
    friend void WriteJson(appfw::OrderedJson&, const NoticeData&) {}
};

// One resource group's download progress, as the resource-update service would keep it (the service
// has no behaviour in this game).
struct UpdateData {
    std::string mName;
    std::string ResourceGroup;
    int Length = 0;
    int TotalLength = 0;

    void Clear() { *this = UpdateData(); }
};

}  // namespace qk
