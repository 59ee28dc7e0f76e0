// Joining path segments with single "/" separators, the way the game's file paths are built (the log
// file's path among them).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qk {

class PathExtension {
public:
    // The first segment as given; before each further segment a "/" unless the previous segment ends with "/"
    // or the segment starts with one; a segment's leading "/" is dropped after a segment ending with "/".
    static std::string Combine(std::initializer_list<std::string_view> paths);
};

}  // namespace qk
