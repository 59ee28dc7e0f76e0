// Value wrappers of the records exchanged with the server and the native side: the empty base, the
// int and text wrappers (payload types only, without members) and QKArray<T>, a list that travels as
// {"mValue":[...]}.
#pragma once

#include <string>
#include <vector>

#include "framework/core/QKDebug.h"

#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/json/JsonWriter.h"

namespace qk {

struct QKValue {};

struct QKIntValue : QKValue {
    friend void ReadJson(appfw::JsonReader&, QKIntValue&) {}
    friend void WriteJson(appfw::OrderedJson&, const QKIntValue&) {}
};

struct QKStringValue : QKValue {
    friend void ReadJson(appfw::JsonReader&, QKStringValue&) {}
    friend void WriteJson(appfw::OrderedJson&, const QKStringValue&) {}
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

    friend void ReadJson(appfw::JsonReader& reader, QKArray& array) { reader.Read("mValue", array.mValue); }
    friend void WriteJson(appfw::OrderedJson& out, const QKArray& array) {
        out["mValue"] = appfw::ToJson(array.mValue);
    }
};

}  // namespace qk
