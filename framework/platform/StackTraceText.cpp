// Reading stack texts into frames: until the framework's frame-line reader is in, no frames are read.
#include "framework/platform/StackTraceText.h"

namespace qk {

std::vector<engine::JavaStackFrame> StackTraceText::Parse(std::string_view) { return {}; }

}  // namespace qk
