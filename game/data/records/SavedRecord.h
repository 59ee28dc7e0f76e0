// The stored form of the game's saved records: each lists its members once (appfw::MemberListRecord),
// and the settings store reads and writes them through the mapper's codec. Their valid ranges sit next
// to the member list (SavedRecordRanges.h).
#pragma once

#include "framework/core/MapperJsonHelper.h"
#include "game/data/records/SavedRecordRanges.h"
#include "runtime/appfw/json/JsonMembers.h"

namespace qk::main {

template <class T>
concept SavedRecord = appfw::MemberListRecord<T>;

template <SavedRecord T>
void ReadJson(appfw::JsonReader& reader, T& record) {
    appfw::ReadMembers(reader, record);
}

template <SavedRecord T>
void WriteJson(appfw::OrderedJson& out, const T& record) {
    appfw::WriteMembers(out, record);
}

}  // namespace qk::main
