#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace nrbf {

// Reads little-endian values and length-prefixed strings from a byte span; every read checks
// the bytes that remain and throws NrbfError instead of reading past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> input) : bytes(input) {}

    // Returns how many bytes are left to read.
    std::size_t Remaining() const { return bytes.size() - position; }

    // Returns the offset of the next byte to read.
    std::size_t Position() const { return position; }

    // Reads one byte.
    std::uint8_t ReadByte();

    // Reads a little-endian 32-bit signed integer.
    std::int32_t ReadInt32();

    // Skips the given number of bytes.
    void Skip(std::size_t count);

    // Reads a string prefixed by its byte length in the 7-bit variable-length encoding; the view
    // points into the input.
    std::string_view ReadLengthPrefixedString();

    // Skips a length-prefixed string without copying it.
    void SkipLengthPrefixedString();

    // Throws NrbfError unless at least count bytes remain.
    void Require(std::size_t count) const;

private:
    std::size_t ReadStringLength();

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

}  // namespace nrbf
