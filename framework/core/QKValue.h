// Value wrappers of the records exchanged with the server and the native side: the empty base, the
// int and text wrappers (payload types only, without members) and QKArray<T>, a list that travels as
// {"mValue":[...]}.
#pragma once

#include <string>
#include <vector>

#include "framework/core/QKDebug.h"

#include "runtime/appfw/json/JsonMembers.h"

namespace qk {

struct QKValue {};

struct QKIntValue : QKValue {
    template <class Self, class Member>
    static void Members(Self&, Member&&) {}
    friend void ReadJson(appfw::JsonReader& reader, QKIntValue& value) { appfw::ReadMembers(reader, value); }
    friend void WriteJson(appfw::OrderedJson& out, const QKIntValue& value) { appfw::WriteMembers(out, value); }
};

struct QKStringValue : QKValue {
    template <class Self, class Member>
    static void Members(Self&, Member&&) {}
    friend void ReadJson(appfw::JsonReader& reader, QKStringValue& value) { appfw::ReadMembers(reader, value); }
    friend void WriteJson(appfw::OrderedJson& out, const QKStringValue& value) { appfw::WriteMembers(out, value); }
};

// T is any type the JSON reader and writer take (numbers, texts, records with ReadJson/WriteJson).
template <class T>
struct QKArray : QKValue {
    std::vector<T> mValue;

    // The element at index; none, logged, for an index outside [0, Count()) (the array comes from the
    // native side, so its length is data).
    const T* Item(int index) const {
        if (index >= 0 && index < Count()) return &mValue[static_cast<std::size_t>(index)];
        QKDebug::Error("QKArray: no element " + std::to_string(index) + " of " + std::to_string(Count()) + ".");
        return nullptr;
    }
    int Count() const { return static_cast<int>(mValue.size()); }

    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        member("mValue", record.mValue);
    }
    friend void ReadJson(appfw::JsonReader& reader, QKArray& array) { appfw::ReadMembers(reader, array); }
    friend void WriteJson(appfw::OrderedJson& out, const QKArray& array) { appfw::WriteMembers(out, array); }
};

}  // namespace qk
