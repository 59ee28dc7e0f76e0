// Path joining with exactly one separator between segments, whatever separators the segments bring
// at their ends.
#include "framework/core/PathExtension.h"

namespace qk {

std::string PathExtension::Combine(std::initializer_list<std::string_view> paths) {
    std::string result;
    bool first = true;
    for (std::string_view segment : paths) {
        if (!first) {
            const bool endsWithSlash = !result.empty() && result.back() == '/';
            const bool startsWithSlash = !segment.empty() && segment.front() == '/';
            if (endsWithSlash && startsWithSlash) {
                segment.remove_prefix(1);
            } else if (!endsWithSlash && !startsWithSlash) {
                result += '/';
            }
        }
        result += segment;
        first = false;
    }
    return result;
}

}  // namespace qk
