// PNG: the IHDR chunk right after the signature. JPEG: the first start-of-frame segment, found by
// walking the segment lengths from the start-of-image marker.
#include "framework/ui/PictureHeader.h"

#include <array>
#include <algorithm>
#include <cstddef>

namespace qk {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

std::optional<engine::PixelSize> Size(std::uint32_t width, std::uint32_t height) {
    // Beyond int the size can not be a texture's.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return engine::PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<engine::PixelSize> PngSize(std::span<const std::uint8_t> bytes) {
    // Signature, IHDR length and type, then width and height.
    if (bytes.size() < 24 || BigEndian(bytes, 12, 4) != 0x49484452u) return std::nullopt;
    return Size(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

// SOF0 to SOF15, except the markers in that range that are no frame headers (DHT, JPG, DAC).
bool IsFrameHeader(std::uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<engine::PixelSize> JpegSize(std::span<const std::uint8_t> bytes) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // image end or scan before a frame
        const std::size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        if (IsFrameHeader(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            return Size(BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<engine::PixelSize> PictureHeaderSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return PngSize(bytes);
    if (bytes.size() >= 2 && bytes[0] == 0xff && bytes[1] == 0xd8) return JpegSize(bytes);
    return std::nullopt;
}

}  // namespace qk
