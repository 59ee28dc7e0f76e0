// Records whose JSON form is written once: a list of member names and fields in the stored order,
// from which both the tolerant reader and the ordered writer are made, so the two cannot drift apart.
#pragma once

#include <string>
#include <string_view>

#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/json/JsonWriter.h"

namespace appfw {

// A record lists its members once, in the order its JSON holds them:
//     template <class Self, class Member>
//     static void Members(Self& record, Member&& member) {
//         member("mSkinId", record.mSkinId);
//         ...
//     }
// Self is the record type, const or not. The member names are the JSON member names; for saved and
// wire records they never change.
struct MemberProbe {
    template <class Field>
    void operator()(std::string_view, Field&) const {}
};

template <class T>
concept MemberListRecord = requires(T& record, const T& constRecord) {
    T::Members(record, MemberProbe{});
    T::Members(constRecord, MemberProbe{});
};

// Absent or null members keep the record's default, unknown members are ignored; a member of the
// wrong type is an error in the reader, and the record as a whole stays unchanged. A record's
// ReadJson/WriteJson (found next to its type) forward to these two.
template <MemberListRecord T>
void ReadMembers(JsonReader& reader, T& record) {
    T::Members(record, [&reader](std::string_view name, auto& field) { reader.Read(name, field); });
}

template <MemberListRecord T>
void WriteMembers(OrderedJson& out, const T& record) {
    T::Members(record, [&out](std::string_view name, const auto& field) {
        out[std::string(name)] = ToJson(field);
    });
}

}  // namespace appfw
