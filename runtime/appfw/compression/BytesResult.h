// The outcome of decoding or decompressing outside data: the bytes, or why there are none. Bad
// input is an expected runtime case here (a damaged reply, a corrupt save), so it is a value.
#pragma once

#include <string>

namespace appfw {

struct BytesResult {
    bool ok = false;
    std::string bytes;  // the output when ok (any bytes, not necessarily text)
    std::string error;  // what was wrong when not ok, for the caller's log line

    static BytesResult Success(std::string bytes) { return {true, std::move(bytes), {}}; }
    static BytesResult Failure(std::string error) { return {false, {}, std::move(error)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace appfw
