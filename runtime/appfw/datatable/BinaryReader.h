// Reads the values of the binary data-table form from a byte range: 7-bit-encoded integers (also the
// record lengths), little-endian floats, one-byte booleans and length-prefixed UTF-8 strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace appfw {

// Each Read answers false, leaving the position where it was, when the value runs past the end or is
// malformed; row parsers turn that into a failed row.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}

    std::size_t Position() const { return m_Position; }
    std::size_t Remaining() const { return m_Bytes.size() - m_Position; }
    bool AtEnd() const { return m_Position >= m_Bytes.size(); }

    // The value's 32 bits in groups of 7 from the least significant, a set high bit meaning another byte
    // follows; at most 5 bytes (a negative value always takes 5).
    bool Read7BitEncodedInt32(std::int32_t& value);
    bool ReadFloat(float& value);
    // Any non-zero byte is true.
    bool ReadBool(bool& value);
    // A 7-bit-encoded byte count, then that many UTF-8 bytes.
    bool ReadString(std::string& value);
    bool ReadBytes(std::size_t count, std::span<const std::uint8_t>& bytes);

private:
    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_Position = 0;
};

}  // namespace appfw
