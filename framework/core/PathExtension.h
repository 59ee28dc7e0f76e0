// Joining path pieces with single "/" separators, the way the game's file paths are built.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qk {

class PathExtension {
public:
    // The first piece as given; before each further piece a "/" unless the previous piece ends with "/"
    // or the piece starts with one; a piece's leading "/" is dropped after a piece ending with "/".
    static std::string Combine(std::initializer_list<std::string_view> paths);
};

}  // namespace qk
