// The in-memory form of the key/value store, shared by the store and its SQLite file: one typed value
// per key, in key order so that saves and logs are deterministic.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using StoredValue = std::variant<std::string, int, float, bool>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;
using StoredKeys = std::set<std::string, std::less<>>;

// A row the store can not use as it is: its type tag does not match its value (or is no tag of this
// store), or its text is longer than the store may save. Its value as text, for the store to keep aside.
struct UnreadableRow {
    std::string key;
    std::string problem;  // for the log: "does not match its type tag 7", "is 17000000 bytes, ..."
    std::string text;     // SQLite's text form of the value (a number as written, a blob's bytes)
};
using UnreadableRows = std::vector<UnreadableRow>;

}  // namespace engine
