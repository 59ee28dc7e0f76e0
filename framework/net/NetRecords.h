// The small records of the server client: the login result handed to login callbacks, and the
// payload types of the base commands (conditions, mail, notices), which carry no members here.
#pragma once

#include <string>

#include "framework/core/CallBackStatus.h"
#include "framework/core/QKModelBase.h"
#include "runtime/appfw/json/JsonMembers.h"

namespace qk {

class NetLoginData : public QKModelBase {
public:
    CallBackStatus mState = CallBackStatus::CALL_SUCCESS;
    std::string openid;
    std::string name;

    NetLoginData() = default;
    NetLoginData(std::string openId, std::string nickName) : openid(std::move(openId)), name(std::move(nickName)) {}

    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        member("mState", record.mState);
        member("openid", record.openid);
        member("name", record.name);
    }
    friend void ReadJson(appfw::JsonReader& reader, NetLoginData& data) { appfw::ReadMembers(reader, data); }
    friend void WriteJson(appfw::OrderedJson& out, const NetLoginData& data) { appfw::WriteMembers(out, data); }
};

struct QKCondition {
    template <class Self, class Member>
    static void Members(Self&, Member&&) {}
    friend void ReadJson(appfw::JsonReader& reader, QKCondition& data) { appfw::ReadMembers(reader, data); }
    friend void WriteJson(appfw::OrderedJson& out, const QKCondition& data) { appfw::WriteMembers(out, data); }
};

struct QKMail {
    template <class Self, class Member>
    static void Members(Self&, Member&&) {}
    friend void ReadJson(appfw::JsonReader& reader, QKMail& data) { appfw::ReadMembers(reader, data); }
    friend void WriteJson(appfw::OrderedJson& out, const QKMail& data) { appfw::WriteMembers(out, data); }
};

struct NoticeData {
    template <class Self, class Member>
    static void Members(Self&, Member&&) {}
    friend void ReadJson(appfw::JsonReader& reader, NoticeData& data) { appfw::ReadMembers(reader, data); }
    friend void WriteJson(appfw::OrderedJson& out, const NoticeData& data) { appfw::WriteMembers(out, data); }
};

// One resource group's download progress, as UpdateResourceService keeps it (the service
// has no behaviour in this game).
struct UpdateData {
    std::string mName;
    std::string ResourceGroup;
    int Length = 0;
    int TotalLength = 0;

    void Clear() { *this = UpdateData(); }
};

}  // namespace qk
