// Null-safe helpers over collections that may be absent: a key test on a dictionary that may be none,
// and a copy of a list that may be none.
#pragma once

#include <optional>
#include <vector>

namespace qk {

class DictionaryConvert {
public:
    // False when there is no dictionary; else whether it holds the key.
    template <class Dictionary, class Key>
    static bool containsKey(const Dictionary* dictionary, const Key& key) {
        return dictionary && dictionary->find(key) != dictionary->end();
    }
};

class ListConvert {
public:
    // None for none; else a new list with the same elements.
    template <class T>
    static std::optional<std::vector<T>> copy(const std::vector<T>* list) {
        if (!list) return std::nullopt;
        return *list;
    }
};

}  // namespace qk
