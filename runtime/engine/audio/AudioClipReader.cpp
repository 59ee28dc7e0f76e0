// Reads the format and length of a WAV (PCM or float) or Ogg Vorbis file from its header bytes.
// All fields are little-endian; offsets follow the RIFF and Ogg page layouts.
#include "runtime/engine/audio/AudioClipReader.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Finds a sound's channels, frequency and frame count from raw bytes without decoding audio.
// ReadAudioClipFormat checks the leading tags and passes the bytes to ReadWav, which walks the
// chunks, or to ReadOggVorbis, which takes the format from the first page and the length from the
// last usable one. The integer readers do no bounds checks, so their callers test the size first,
// while HasTag does its own. Failure returns nullopt with the reason in `error`, which success
// leaves untouched.
std::uint32_t ReadU16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
// Built byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00 00 gives
// 44100. The top byte is widened before the shift because 0x80 or more would not fit a signed int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t ReadU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(ReadU32(p)) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
}
// A tag that would run past the end is simply not there, so callers may ask at any offset within
// the data. The length comes from strlen, so a tag cannot contain a zero byte.
bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= bytes.size() && std::memcmp(bytes.data() + at, tag, n) == 0;
}

constexpr int kMaxChannels = 8;
constexpr std::uint32_t kMaxFrequency = 384000;

// The upper bounds also keep both values well within int, which the casts into AudioClipFormat
// rely on.
bool IsPlausible(std::uint32_t channels, std::uint32_t frequency) {
    return channels >= 1 && channels <= kMaxChannels && frequency >= 1 && frequency <= kMaxFrequency;
}

std::optional<AudioClipFormat> ReadWav(std::span<const std::uint8_t> bytes, std::string& error) {
    constexpr std::uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
    std::optional<AudioClipFormat> format;
    std::uint32_t blockAlign = 0;
    // Skips "RIFF", the file size and "WAVE", 4 bytes each. The size stored there is not used.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        // A chunk may claim more bytes than the file holds, so only those present count. The loop
        // condition keeps `body` within the data, so the subtraction cannot wrap.
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        if (HasTag(bytes, at, "fmt ")) {
            if (available < 16) break;
            const std::uint8_t* f = bytes.data() + body;
            const std::uint32_t encoding = ReadU16(f);
            if (encoding != kPcm && encoding != kFloat && encoding != kExtensible) {
                error = "unsupported WAV encoding " + std::to_string(encoding);
                return std::nullopt;
            }
            const std::uint32_t channels = ReadU16(f + 2);
            const std::uint32_t frequency = ReadU32(f + 4);
            // Bytes per frame across all channels. Zero is refused below because the data chunk's
            // size is divided by it.
            blockAlign = ReadU16(f + 12);
            if (!IsPlausible(channels, frequency) || blockAlign == 0) {
                error = "bad WAV format chunk";
                return std::nullopt;
            }
            format = AudioClipFormat{static_cast<int>(channels), static_cast<int>(frequency), 0};
        } else if (HasTag(bytes, at, "data")) {
            // Without a format the data cannot be counted, so a data chunk that comes first ends
            // in the "no format chunk" error.
            if (!format) break;
            // 176400 bytes at 4 bytes per frame are 44100 frames; an incomplete last frame is
            // dropped.
            format->frameCount = available / blockAlign;
            return format;
        }
        // Chunks are padded to an even length, so one of 5 bytes takes up 6. This uses the claimed
        // size, so a chunk reaching past the end also ends the walk.
        at = body + size + (size & 1u);
    }
    error = format ? "WAV has no data chunk" : "WAV has no format chunk";
    return std::nullopt;
}

// One Ogg page header: "OggS", version, flags, granule position, serial, sequence, checksum,
// segment count, then the segment sizes.
struct OggPage {
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t bodyStart = 0;
    std::size_t bodySize = 0;
};

// Returns a page only if it is wholly present: the 27 fixed bytes, the segment table and the body.
// The backward search in ReadOggVorbis depends on this to pass over a page cut off at the end.
std::optional<OggPage> ReadOggPage(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (!HasTag(bytes, at, "OggS") || at + 27 > bytes.size()) return std::nullopt;
    const std::uint8_t* p = bytes.data() + at;
    const std::size_t segments = p[26];
    if (at + 27 + segments > bytes.size()) return std::nullopt;
    OggPage page{ReadU64(p + 6), ReadU32(p + 14), at + 27 + segments, 0};
    // The body length is the sum of the table's entries: 255, 255 and 10 make 520 bytes.
    for (std::size_t i = 0; i < segments; ++i) page.bodySize += p[27 + i];
    if (page.bodyStart + page.bodySize > bytes.size()) return std::nullopt;
    return page;
}

std::optional<AudioClipFormat> ReadOggVorbis(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::optional<OggPage> first = ReadOggPage(bytes, 0);
    // Identification packet: type 1, "vorbis", version (4 bytes), channels (1), rate (4).
    if (!first || first->bodySize < 16 || !HasTag(bytes, first->bodyStart, "\x01vorbis")) {
        error = "Ogg stream is not Vorbis or its first page is damaged";
        return std::nullopt;
    }
    const std::uint8_t* id = bytes.data() + first->bodyStart;
    // The 7-byte marker and 4-byte version put channels at 11 and the rate at 12 to 15, which the
    // 16-byte minimum above covers.
    const std::uint32_t channels = id[11];
    const std::uint32_t frequency = ReadU32(id + 12);
    if (!IsPlausible(channels, frequency)) {
        error = "bad Vorbis identification header";
        return std::nullopt;
    }
    // The last whole page of the stream carries the position of its final sample.
    constexpr std::uint64_t kNoPosition = ~std::uint64_t{0};
    // Starts at the last offset where a page header could fit and steps back one byte at a time,
    // since pages vary in length. It stops before offset 0, so the identification page never
    // supplies the length.
    for (std::size_t at = bytes.size() - std::min<std::size_t>(bytes.size(), 27); at > 0; --at) {
        const std::optional<OggPage> page = ReadOggPage(bytes, at);
        // The serial test ignores pages of other streams in the same file. A granule with all bits
        // set means no packet ends on that page, so an earlier page is used.
        if (page && page->serial == first->serial && page->granule != kNoPosition)
            return AudioClipFormat{static_cast<int>(channels), static_cast<int>(frequency), page->granule};
    }
    error = "Ogg stream has no complete audio page";
    return std::nullopt;
}

}  // namespace

std::optional<AudioClipFormat> ReadAudioClipFormat(std::span<const std::uint8_t> bytes, std::string& error) {
    // Both tags are needed, since RIFF also holds other kinds of file; those fall through to the
    // final error.
    if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) return ReadWav(bytes, error);
    if (HasTag(bytes, 0, "OggS")) return ReadOggVorbis(bytes, error);
    error = bytes.empty() ? "file is empty" : "not a WAV or Ogg Vorbis file";
    return std::nullopt;
}

}  // namespace engine
