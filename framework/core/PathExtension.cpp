// Path joining with exactly one separator between pieces.
#include "framework/core/PathExtension.h"

namespace qk {

std::string PathExtension::Combine(std::initializer_list<std::string_view> paths) {
    std::string result;
    bool first = true;
    for (std::string_view piece : paths) {
        if (!first) {
            const bool endsWithSlash = !result.empty() && result.back() == '/';
            const bool startsWithSlash = !piece.empty() && piece.front() == '/';
            if (endsWithSlash && startsWithSlash) {
                piece.remove_prefix(1);
            } else if (!endsWithSlash && !startsWithSlash) {
                result += '/';
            }
        }
        result += piece;
        first = false;
    }
    return result;
}

}  // namespace qk
