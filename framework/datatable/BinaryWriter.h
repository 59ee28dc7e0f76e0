// Writes the values of the binary data-table form, the counterpart of appfw::BinaryReader: 7-bit-encoded
// integers, little-endian floats, one-byte booleans and strings with a 7-bit byte count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qk {

// Appends to a byte string (the bytes of a table file or of one record).
class BinaryWriter {
public:
    explicit BinaryWriter(std::string& bytes) : m_Bytes(bytes) {}

    // The 32 bits taken as unsigned, 7 at a time from the lowest, a set high bit when more follow:
    // 300 is AC 02, -1 is FF FF FF FF 0F.
    void Write7BitEncodedInt32(std::int32_t value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    // The UTF-8 byte count (7-bit encoded), then the bytes: "ab" is 02 61 62.
    void WriteString(std::string_view value);

private:
    std::string& m_Bytes;
};

}  // namespace qk
