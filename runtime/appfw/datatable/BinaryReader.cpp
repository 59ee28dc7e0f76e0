// Binary table values. The 7-bit decoding ORs the groups in at shifts 0, 7, 14, 21 and 28 on 32 bits.
// A failed read leaves the position unchanged so the caller can report where the record went wrong.
#include "runtime/appfw/datatable/BinaryReader.h"

#include <bit>

namespace appfw {

bool BinaryReader::Read7BitEncodedInt32(std::int32_t& value) {
    std::uint32_t result = 0;
    std::size_t position = m_Position;
    for (int shift = 0; shift <= 28; shift += 7) {
        if (position >= m_Bytes.size()) return false;
        const std::uint8_t byte = m_Bytes[position++];
        result |= static_cast<std::uint32_t>(byte & 0x7Fu) << shift;
        if ((byte & 0x80u) == 0) {
            m_Position = position;
            value = static_cast<std::int32_t>(result);
            return true;
        }
    }
    return false;  // a sixth byte would follow
}

bool BinaryReader::ReadFloat(float& value) {
    std::span<const std::uint8_t> bytes;
    if (!ReadBytes(4, bytes)) return false;
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                               static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    value = std::bit_cast<float>(bits);
    return true;
}

bool BinaryReader::ReadBool(bool& value) {
    std::span<const std::uint8_t> bytes;
    if (!ReadBytes(1, bytes)) return false;
    value = bytes[0] != 0;
    return true;
}

bool BinaryReader::ReadString(std::string& value) {
    const std::size_t start = m_Position;
    std::int32_t length = 0;
    std::span<const std::uint8_t> bytes;
    if (!Read7BitEncodedInt32(length) || !ReadBytes(static_cast<std::uint32_t>(length), bytes)) {
        m_Position = start;
        return false;
    }
    value.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

bool BinaryReader::ReadBytes(std::size_t count, std::span<const std::uint8_t>& bytes) {
    if (count > Remaining()) return false;
    bytes = m_Bytes.subspan(m_Position, count);
    m_Position += count;
    return true;
}

}  // namespace appfw
