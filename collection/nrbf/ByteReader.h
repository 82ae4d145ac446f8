#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace nrbf {

// Reads little-endian values and length-prefixed strings from a byte span; every read checks
// the bytes that remain and throws NrbfError instead of reading past the end. The small reads
// are defined here so that the message reader's loops inline them.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> input) : bytes(input) {}

    // Returns how many bytes are left to read.
    std::size_t Remaining() const { return bytes.size() - position; }

    // Returns the offset of the next byte to read.
    std::size_t Position() const { return position; }

    // Reads one byte.
    std::uint8_t ReadByte() {
        Require(1);
        return bytes[position++];
    }

    // Reads a little-endian 32-bit signed integer.
    std::int32_t ReadInt32() {
        Require(4);
        const std::uint8_t* at = bytes.data() + position;
        position += 4;
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
            (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24));
    }

    // Skips the given number of bytes.
    void Skip(std::size_t count) {
        Require(count);
        position += count;
    }

    // Reads a string prefixed by its byte length in the 7-bit variable-length encoding; the view
    // points into the input.
    std::string_view ReadLengthPrefixedString();

    // Skips a length-prefixed string without copying it.
    void SkipLengthPrefixedString();

    // Throws NrbfError unless at least count bytes remain.
    void Require(std::size_t count) const {
        if (count > Remaining()) {
            MessageEndsEarly();
        }
    }

private:
    std::size_t ReadStringLength();
    [[noreturn]] static void MessageEndsEarly();

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

}  // namespace nrbf
