#include "collection/nrbf/ByteReader.h"

#include "collection/nrbf/NrbfError.h"

namespace nrbf {

std::string_view ByteReader::ReadLengthPrefixedString() {
    const std::size_t length = ReadStringLength();
    if (length == 0) {
        return {};
    }
    const auto* first = reinterpret_cast<const char*>(bytes.data() + position);
    position += length;
    return std::string_view(first, length);
}

void ByteReader::SkipLengthPrefixedString() {
    position += ReadStringLength();
}

void ByteReader::MessageEndsEarly() {
    throw NrbfError("message ends early");
}

// Decodes the length (at most five 7-bit groups, at most 2^31 - 1) and checks that the string's
// bytes are present, so a hostile length never leads to a large allocation.
std::size_t ByteReader::ReadStringLength() {
    std::uint32_t length = 0;
    for (int group = 0;; ++group) {
        const std::uint8_t byte = ReadByte();
        if (group == 4) {
            if (byte > 0x07) {
                throw NrbfError("string length out of range");
            }
            length |= static_cast<std::uint32_t>(byte) << 28;
            break;
        }
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    Require(length);
    return length;
}

}  // namespace nrbf
