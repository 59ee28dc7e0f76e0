// A list record that travels as {"mValue":[...]}: the form of the remote-configuration list the game's
// platform component receives.
#pragma once

#include <vector>

#include "framework/core/QKModelBase.h"
#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/json/JsonWriter.h"

namespace qk {

// K is any type the JSON reader and writer take. Id is always 0.
template <class K>
class QKList : public QKModelBase {
public:
    std::vector<K> mValue;

    void addData(K obj) { mValue.push_back(std::move(obj)); }
    int size() const { return static_cast<int>(mValue.size()); }

    friend void ReadJson(appfw::JsonReader& reader, QKList& list) { reader.Read("mValue", list.mValue); }
    friend void WriteJson(appfw::OrderedJson& out, const QKList& list) { out["mValue"] = appfw::ToJson(list.mValue); }
};

}  // namespace qk
