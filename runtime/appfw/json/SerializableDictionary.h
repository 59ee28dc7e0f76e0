// A dictionary saved as two lists, {"m_keys": [...], "m_values": [...]}, the form the settings
// store holds for keyed records. Keeps insertion order, so the saved text is deterministic.
#pragma once

#include <cassert>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/json/JsonWriter.h"

namespace appfw {

template <class K, class V>
class SerializableDictionary {
public:
    std::size_t Count() const { return m_keys.size(); }
    bool ContainsKey(const K& key) const { return m_index.contains(key); }

    // The stored value, or null. The pointer is good until the dictionary next changes.
    V* Find(const K& key) {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_values[it->second];
    }
    const V* Find(const K& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found != nullptr) value = *found;
        return found != nullptr;
    }

    // Adds the key at the end; false, changing nothing, when it is already there.
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) return false;
        m_index.emplace(key, m_keys.size());
        m_keys.push_back(key);
        m_values.push_back(std::move(value));
        return true;
    }
    // Replaces the value of a present key, or adds it at the end.
    void Set(const K& key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
        } else {
            Add(key, std::move(value));
        }
    }
    // The value of key, added as V{} at the end when absent.
    V& operator[](const K& key) {
        if (!ContainsKey(key)) Add(key, V{});
        return *Find(key);
    }
    // The others keep their order.
    bool Remove(const K& key) {
        const auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        const std::size_t at = it->second;
        m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(at));
        m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(at));
        Reindex();
        return true;
    }
    void Clear() {
        m_keys.clear();
        m_values.clear();
        m_index.clear();
    }

    // In insertion order; Keys()[i] belongs to Values()[i].
    const std::vector<K>& Keys() const { return m_keys; }
    const std::vector<V>& Values() const { return m_values; }

    // Rebuilds from the two saved lists. Both absent: unchanged. Otherwise both must be arrays of
    // equal length, every item must read, and no key may repeat; else the dictionary is unchanged
    // and the reader holds the error.
    friend void ReadJson(JsonReader& reader, SerializableDictionary& dictionary) {
        const JsonValue& json = reader.Value();
        if (!json.is_object()) {
            reader.AddError(std::string("expected an object with m_keys and m_values, found ") + json.type_name());
            return;
        }
        const bool hasKeys = json.contains("m_keys") && !json["m_keys"].is_null();
        const bool hasValues = json.contains("m_values") && !json["m_values"].is_null();
        if (!hasKeys && !hasValues) return;
        if (hasKeys != hasValues) {
            reader.AddError(hasKeys ? "m_keys without m_values" : "m_values without m_keys");
            return;
        }
        std::vector<K> keys;
        std::vector<V> values;
        if (!reader.Read("m_keys", keys) || !reader.Read("m_values", values)) return;
        if (keys.size() != values.size()) {
            reader.AddError("m_keys has " + std::to_string(keys.size()) + " items but m_values has " +
                            std::to_string(values.size()));
            return;
        }
        SerializableDictionary rebuilt;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!rebuilt.Add(keys[i], std::move(values[i]))) {
                reader.AddError("m_keys[" + std::to_string(i) + "] repeats a key");
                return;
            }
        }
        dictionary = std::move(rebuilt);
    }

    friend void WriteJson(OrderedJson& out, const SerializableDictionary& dictionary) {
        out["m_keys"] = ToJson(dictionary.m_keys);
        out["m_values"] = ToJson(dictionary.m_values);
    }

private:
    void Reindex() {
        m_index.clear();
        for (std::size_t i = 0; i < m_keys.size(); ++i) m_index.emplace(m_keys[i], i);
    }

    std::vector<K> m_keys;
    std::vector<V> m_values;
    std::map<K, std::size_t> m_index;  // key -> position in the two lists
};

}  // namespace appfw
