// The stored form of the game's saved records, written once per record: a list of member names and
// fields in the stored order, from which both the tolerant reader and the ordered writer are made.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/MapperJsonHelper.h"
#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/json/JsonWriter.h"

namespace qk::main {

// A saved record lists its members once, in the order the saved files hold them:
//     template <class Self, class Member>
//     static void Members(Self& record, Member&& member) {
//         member("mSkinId", record.mSkinId);
//         ...
//     }
// Self is the record type, const or not. The member names are the stored JSON member names and never
// change: saved files depend on them.
struct MemberProbe {
    template <class Field>
    void operator()(std::string_view, Field&) const {}
};

template <class T>
concept SavedRecord = requires(T& record, const T& constRecord) {
    T::Members(record, MemberProbe{});
    T::Members(constRecord, MemberProbe{});
};

// Absent or null members keep the record's default, unknown members are ignored; a member of the
// wrong type is an error in the reader, and the record as a whole stays unchanged.
template <SavedRecord T>
void ReadJson(appfw::JsonReader& reader, T& record) {
    T::Members(record, [&reader](std::string_view name, auto& field) { reader.Read(name, field); });
}

template <SavedRecord T>
void WriteJson(appfw::OrderedJson& out, const T& record) {
    T::Members(record, [&out](std::string_view name, const auto& field) {
        out[std::string(name)] = appfw::ToJson(field);
    });
}

}  // namespace qk::main
