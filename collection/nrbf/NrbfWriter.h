#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "collection/nrbf/NrbfFormat.h"

namespace nrbf {

// The name and type of one class member (or the element type of an array) for NrbfWriter.
struct MemberInfo {
    std::string_view name;
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray
    std::string_view className;                     // for SystemClass and Class
    std::int32_t libraryId = 0;                     // for Class

    // Returns a member holding a primitive of the given type, written without a record.
    static MemberInfo Primitive(std::string_view name, PrimitiveType primitive) {
        return {name, BinaryType::Primitive, primitive, {}, 0};
    }

    // Returns a member referring to an instance of a core-library class.
    static MemberInfo SystemClass(std::string_view name, std::string_view className) {
        return {name, BinaryType::SystemClass, PrimitiveType::None, className, 0};
    }

    // Returns a member referring to an instance of a class of the given library.
    static MemberInfo Class(std::string_view name, std::string_view className,
                            std::int32_t libraryId) {
        return {name, BinaryType::Class, PrimitiveType::None, className, libraryId};
    }

    // Returns a member of a type that needs no extra information (Object, String, arrays).
    static MemberInfo Of(std::string_view name, BinaryType type) {
        return {name, type, PrimitiveType::None, {}, 0};
    }
};

// Appends MS-NRBF records to a byte buffer. Each record helper writes the record's fixed part;
// member values and array elements that follow are written by further calls, in order.
class NrbfWriter {
public:
    // Appends one byte.
    void Byte(std::uint8_t value) { bytes.push_back(value); }

    // Appends a little-endian 32-bit signed integer.
    void Int32(std::int32_t value);

    // Appends a string as its UTF-8 bytes prefixed by their count in the 7-bit encoding.
    void String(std::string_view value);

    // Appends bytes as they are (a part of a message made before).
    void Raw(std::span<const std::uint8_t> part) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    }

    // Appends a record type byte.
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }

    // Appends the header that starts every message, naming the root object.
    void Header(std::int32_t rootId, std::int32_t headerId = -1);

    // Appends the record that ends every message.
    void MessageEnd() { Record(RecordType::MessageEnd); }

    // Appends a library record, for later class records that name its id.
    void BinaryLibrary(std::int32_t id, std::string_view name);

    // Appends a core-library class record with member names and types; values follow.
    void SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                        const std::vector<MemberInfo>& members);

    // Appends a class record with member names and types and its library; values follow.
    void ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                  const std::vector<MemberInfo>& members, std::int32_t libraryId);

    // Appends a core-library class record with member names only; each value follows as a record.
    void SystemClassWithMembers(std::int32_t id, std::string_view name,
                                const std::vector<std::string_view>& memberNames);

    // Appends a class record with member names only and its library; values follow as records.
    void ClassWithMembers(std::int32_t id, std::string_view name,
                          const std::vector<std::string_view>& memberNames, std::int32_t libraryId);

    // Appends an object record that reuses the class metadata of an earlier object.
    void ClassWithId(std::int32_t id, std::int32_t metadataId);

    // Appends a general array record (lower bounds are written for the offset shapes only).
    void BinaryArray(std::int32_t id, BinaryArrayType shape,
                     const std::vector<std::int32_t>& lengths,
                     const std::vector<std::int32_t>& lowerBounds, const MemberInfo& elementType);

    // Appends a one-dimensional object array record; its elements follow as records.
    void ArraySingleObject(std::int32_t id, std::int32_t length);

    // Appends a one-dimensional string array record; its elements follow as records.
    void ArraySingleString(std::int32_t id, std::int32_t length);

    // Appends a one-dimensional primitive array record; its raw values follow.
    void ArraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type);

    // Appends a string object.
    void BinaryObjectString(std::int32_t id, std::string_view value);

    // Appends an Int32 value record, for members and elements whose type is not declared.
    void MemberPrimitiveTyped(std::int32_t value);

    // Appends a reference to an object written elsewhere in the message.
    void MemberReference(std::int32_t id);

    // Appends a null value.
    void ObjectNull() { Record(RecordType::ObjectNull); }

    // Appends a run of null array elements.
    void ObjectNullMultiple(std::int32_t count);

    // Appends a run of at most 255 null array elements.
    void ObjectNullMultiple256(std::uint8_t count);

    // Returns the bytes written so far.
    const std::vector<std::uint8_t>& Bytes() const { return bytes; }

    // Returns the bytes written, leaving the writer empty.
    std::vector<std::uint8_t> Take() { return std::move(bytes); }

    // Reserves room for the given number of bytes.
    void Reserve(std::size_t count) { bytes.reserve(count); }

private:
    void ClassInfo(std::int32_t id, std::string_view name,
                   const std::vector<std::string_view>& names);
    void ClassInfo(std::int32_t id, std::string_view name, const std::vector<MemberInfo>& members);
    void MemberTypeInfo(const std::vector<MemberInfo>& members);
    void AdditionalInfo(const MemberInfo& member);

    std::vector<std::uint8_t> bytes;
};

}  // namespace nrbf
