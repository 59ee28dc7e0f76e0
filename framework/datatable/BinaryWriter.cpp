// Binary table values, byte order fixed to little-endian whatever the machine's.
// Strings longer than the 32-bit count can say are a programmer error and not guarded here.
#include "framework/datatable/BinaryWriter.h"

#include <bit>

namespace qk {

void BinaryWriter::Write7BitEncodedInt32(std::int32_t value) {
    std::uint32_t rest = static_cast<std::uint32_t>(value);
    while (rest >= 0x80u) {
        m_Bytes.push_back(static_cast<char>((rest & 0x7Fu) | 0x80u));
        rest >>= 7;
    }
    m_Bytes.push_back(static_cast<char>(rest));
}

void BinaryWriter::WriteFloat(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) m_Bytes.push_back(static_cast<char>((bits >> shift) & 0xFFu));
}

void BinaryWriter::WriteBool(bool value) { m_Bytes.push_back(value ? '\1' : '\0'); }

void BinaryWriter::WriteString(std::string_view value) {
    Write7BitEncodedInt32(static_cast<std::int32_t>(value.size()));
    m_Bytes.append(value);
}

}  // namespace qk
