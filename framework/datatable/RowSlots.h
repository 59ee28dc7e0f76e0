// Views onto the storage of one row, one span per kind of value, indexed by the columns' slots: what
// the untyped row parsers fill and the writers read, whatever holds the values.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace qk {

struct RowSlots {
    int* Id = nullptr;
    std::span<int> Ints;
    std::span<float> Floats;
    std::span<bool> Bools;
    std::span<std::string> Strings;  // string columns, then the text form of each array column
    std::span<std::vector<std::string>> StringArrays;
    std::span<std::vector<int>> IntArrays;
};

struct ConstRowSlots {
    int Id = 0;
    std::span<const int> Ints;
    std::span<const float> Floats;
    std::span<const bool> Bools;
    std::span<const std::string> Strings;
    std::span<const std::vector<std::string>> StringArrays;
    std::span<const std::vector<int>> IntArrays;
};

}  // namespace qk
