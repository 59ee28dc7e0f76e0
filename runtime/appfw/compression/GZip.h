// GZip (RFC 1952) compression of byte strings with zlib, as the game-server envelope and its
// replies use. Decompression checks the whole stream and caps the output against bombs.
#pragma once

#include <cstddef>
#include <string_view>

#include "runtime/appfw/compression/BytesResult.h"

namespace appfw {

struct GZip {
    static constexpr std::size_t kDefaultMaxSize = 64u << 20;  // bytes of output at most: 64 MiB

    // A complete gzip member at the default compression level. Fails only when zlib cannot run.
    static BytesResult Compress(std::string_view bytes);
    // The data of one or more gzip members. Fails on anything but complete gzip data with
    // matching checksums (truncated, corrupt, not gzip, trailing bytes) and when the output would
    // exceed maxSize bytes.
    static BytesResult Decompress(std::string_view gzip, std::size_t maxSize = kDefaultMaxSize);
};

}  // namespace appfw
