// The frames of a stack text ("Namespace.Class.Method (args) (at Assets/Path/File.cs:42)" per line), as
// the native crash reporter takes them.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/engine/device/JavaClass.h"

namespace qk {

struct StackTraceText {
    // The text is split at line feeds; a probe line (the first when there are fewer than three lines,
    // else the second) chooses the layout: with file information when it reads that way, else
    // without. Every line that reads in the chosen layout is a frame, in order; lines that do not are
    // left out; none read when the probe line reads in neither. A frame without a file, or whose line
    // is not a number that fits, has the line 0.
    static std::vector<engine::JavaStackFrame> Parse(std::string_view stackTraceString);
};

}  // namespace qk
