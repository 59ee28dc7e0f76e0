// A list record that travels as {"mValue":[...]}: the form of the remote-configuration list the game's
// platform component receives.
#pragma once

#include <vector>

#include "framework/core/QKModelBase.h"
#include "runtime/appfw/json/JsonMembers.h"

namespace qk {

// K is any type the JSON reader and writer take. Id is always 0.
template <class K>
class QKList : public QKModelBase {
public:
    std::vector<K> mValue;

    void addData(K obj) { mValue.push_back(std::move(obj)); }
    int size() const { return static_cast<int>(mValue.size()); }

    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        member("mValue", record.mValue);
    }
    friend void ReadJson(appfw::JsonReader& reader, QKList& list) { appfw::ReadMembers(reader, list); }
    friend void WriteJson(appfw::OrderedJson& out, const QKList& list) { appfw::WriteMembers(out, list); }
};

}  // namespace qk
