// The in-memory form of the key/value store, shared by the store and its SQLite file: one typed value
// per key, in key order so that saves and logs are deterministic.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

using StoredValue = std::variant<std::string, int, float, bool>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;
using StoredKeys = std::set<std::string, std::less<>>;

}  // namespace engine
