// zlib's deflate and inflate with the gzip wrapper (window bits 15 + 16); inflate runs in chunks
// so that the output cap is checked before memory is spent.
#include "runtime/appfw/compression/GZip.h"

#include <climits>
#include <zlib.h>

namespace appfw {
namespace {

// Wraps zlib for whole byte strings held in memory. Compress sizes its output up front and
// deflates in one call, while Decompress inflates through a fixed buffer because the final size is
// unknown. Both report failure through BytesResult, and both release the zlib state after a
// successful init whether or not the data was good. Adding 16 to the window bits selects the gzip
// header and trailer instead of zlib's own.
constexpr int kGZipWindowBits = 15 + 16;

// stream.msg may be null, in which case the general text for the code is used.
std::string ZlibError(const char* what, int code, const z_stream& stream) {
    return std::string(what) + ": " + (stream.msg != nullptr ? stream.msg : zError(code));
}

Bytef* InputBytes(std::string_view bytes) {
    // zlib's input pointer is not const-qualified but inflate and deflate never write through it.
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

}  // namespace

BytesResult GZip::Compress(std::string_view bytes) {
    // avail_in is an unsigned int, so a larger size would be cut short by the cast below.
    if (bytes.size() > UINT_MAX) return BytesResult::Failure("gzip compress: input larger than 4 GiB");
    z_stream stream{};
    int code = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGZipWindowBits, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) return BytesResult::Failure(ZlibError("gzip compress", code, stream));
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = InputBytes(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    code = deflate(&stream, Z_FINISH);
    // Only Z_STREAM_END means the member is complete with its trailer; even Z_OK counts as an
    // error here, since it means output was still pending.
    const std::string error = code == Z_STREAM_END ? std::string() : ZlibError("gzip compress", code, stream);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return error.empty() ? BytesResult::Success(std::move(out)) : BytesResult::Failure(error);
}

BytesResult GZip::Decompress(std::string_view gzip, std::size_t maxSize) {
    if (gzip.empty()) return BytesResult::Failure("gzip decompress: no data");
    if (gzip.size() > UINT_MAX) return BytesResult::Failure("gzip decompress: input larger than 4 GiB");
    z_stream stream{};
    int code = inflateInit2(&stream, kGZipWindowBits);
    if (code != Z_OK) return BytesResult::Failure(ZlibError("gzip decompress", code, stream));
    stream.next_in = InputBytes(gzip);
    stream.avail_in = static_cast<uInt>(gzip.size());

    std::string out;
    std::string error;
    unsigned char buffer[16384];
    for (;;) {
        stream.next_out = buffer;
        stream.avail_out = sizeof(buffer);
        code = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof(buffer) - stream.avail_out;
        // out.size() never exceeds maxSize, so the subtraction cannot wrap. With maxSize 20000, a
        // first chunk of 16384 leaves 3616, and a second chunk of 4000 is refused before it is
        // appended.
        if (produced > maxSize - out.size()) {
            error = "gzip decompress: output larger than " + std::to_string(maxSize) + " bytes";
            break;
        }
        out.append(reinterpret_cast<const char*>(buffer), produced);
        if (code == Z_STREAM_END) {
            if (stream.avail_in == 0) break;
            // Concatenated members are one gzip file; anything else after the end fails here.
            inflateReset(&stream);
            // The reset keeps next_in and avail_in, so the next pass starts at the first byte
            // after the finished member.
            continue;
        }
        // Input used up with room left in the buffer means the data was truncated. A full buffer
        // proves nothing, as zlib may still hold output, so the loop goes round again.
        if (code == Z_BUF_ERROR || (code == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) {
            error = "gzip decompress: the data ends before the stream does";
            break;
        }
        if (code != Z_OK) {
            error = ZlibError("gzip decompress", code, stream);
            break;
        }
    }
    inflateEnd(&stream);
    // On an error the output gathered so far is dropped, so callers never get partial data.
    return error.empty() ? BytesResult::Success(std::move(out)) : BytesResult::Failure(error);
}

}  // namespace appfw
