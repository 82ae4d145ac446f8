/*
 * Encodes MS-NRBF records into one growing byte buffer. Byte, Int32 and String produce the basic
 * encodings; the record methods put the record type byte first and then add their fields through
 * these, in the order the format fixes. Class records share ClassInfo for id, name and member
 * names, and the typed ones add MemberTypeInfo behind it. No ids or counts are tracked between
 * calls, so the caller must keep ids distinct and supply as many values or elements as a record
 * announced.
 */
#include "collection/nrbf/NrbfWriter.h"

namespace nrbf {

void NrbfWriter::Int32(std::int32_t value) {
    // Shifting the unsigned bits gives the same bytes for negative values: 258 becomes 02 01 00
    // 00, and -1 becomes FF FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

void NrbfWriter::String(std::string_view value) {
    // The length counts bytes, not characters, and goes out seven bits at a time, lowest group
    // first, with the high bit set on every byte but the last. A length of 300 gives AC 02: the
    // low seven bits are 2C, marked to AC, and 300 >> 7 leaves 2. An empty string is the single
    // byte 00.
    auto length = static_cast<std::uint32_t>(value.size());
    while (length >= 0x80) {
        Byte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), value.begin(), value.end());
}

void NrbfWriter::Header(std::int32_t rootId, std::int32_t headerId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(1);  // format version 1.0
    Int32(0);
}

void NrbfWriter::BinaryLibrary(std::int32_t id, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(id);
    String(name);
}

void NrbfWriter::SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                                const std::vector<MemberInfo>& members) {
    Record(RecordType::SystemClassWithMembersAndTypes);
    ClassInfo(id, name, members);
    MemberTypeInfo(members);
}

void NrbfWriter::ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                          const std::vector<MemberInfo>& members,
                                          std::int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    ClassInfo(id, name, members);
    MemberTypeInfo(members);
    // The library id comes after all the type information; a reader finds it only by having
    // consumed exactly the extra information that each member type carries.
    Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembers(std::int32_t id, std::string_view name,
                                        const std::vector<std::string_view>& memberNames) {
    Record(RecordType::SystemClassWithMembers);
    ClassInfo(id, name, memberNames);
}

void NrbfWriter::ClassWithMembers(std::int32_t id, std::string_view name,
                                  const std::vector<std::string_view>& memberNames,
                                  std::int32_t libraryId) {
    Record(RecordType::ClassWithMembers);
    ClassInfo(id, name, memberNames);
    Int32(libraryId);
}

// Carries no names or types of its own: metadataId must be the id of an earlier object whose class
// record had them, and the values that follow must match that record's members in order and type.
void NrbfWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Record(RecordType::ClassWithId);
    Int32(id);
    Int32(metadataId);
}

void NrbfWriter::BinaryArray(std::int32_t id, BinaryArrayType shape,
                             const std::vector<std::int32_t>& lengths,
                             const std::vector<std::int32_t>& lowerBounds,
                             const MemberInfo& elementType) {
    Record(RecordType::BinaryArray);
    Int32(id);
    Byte(static_cast<std::uint8_t>(shape));
    // The number of lengths is the array's rank. No second count is written for the lower bounds,
    // so an offset shape needs exactly one bound per length or the fields after them shift.
    Int32(static_cast<std::int32_t>(lengths.size()));
    for (const std::int32_t length : lengths) {
        Int32(length);
    }
    if (shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
        shape == BinaryArrayType::RectangularOffset) {
        for (const std::int32_t bound : lowerBounds) {
            Int32(bound);
        }
    }
    // Only the element's type and its extra information are written; elementType.name is ignored.
    Byte(static_cast<std::uint8_t>(elementType.type));
    AdditionalInfo(elementType);
}

void NrbfWriter::ArraySingleObject(std::int32_t id, std::int32_t length) {
    Record(RecordType::ArraySingleObject);
    Int32(id);
    Int32(length);
}

void NrbfWriter::ArraySingleString(std::int32_t id, std::int32_t length) {
    Record(RecordType::ArraySingleString);
    Int32(id);
    Int32(length);
}

void NrbfWriter::ArraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(id);
    Int32(length);
    Byte(static_cast<std::uint8_t>(type));
}

void NrbfWriter::BinaryObjectString(std::int32_t id, std::string_view value) {
    Record(RecordType::BinaryObjectString);
    Int32(id);
    String(value);
}

// The primitive type byte stands between the record type and the value, making six bytes, because
// the reader has no declaration to take the type from.
void NrbfWriter::MemberPrimitiveTyped(std::int32_t value) {
    Record(RecordType::MemberPrimitiveTyped);
    Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    Int32(value);
}

void NrbfWriter::MemberReference(std::int32_t id) {
    Record(RecordType::MemberReference);
    Int32(id);
}

// One record stands for count elements, so it uses up that much of the array's announced length.
// It takes five bytes for any count, while ObjectNullMultiple256 takes two.
void NrbfWriter::ObjectNullMultiple(std::int32_t count) {
    Record(RecordType::ObjectNullMultiple);
    Int32(count);
}

void NrbfWriter::ObjectNullMultiple256(std::uint8_t count) {
    Record(RecordType::ObjectNullMultiple256);
    Byte(count);
}

void NrbfWriter::ClassInfo(std::int32_t id, std::string_view name,
                           const std::vector<std::string_view>& names) {
    Int32(id);
    String(name);
    Int32(static_cast<std::int32_t>(names.size()));
    for (const std::string_view member : names) {
        String(member);
    }
}

void NrbfWriter::ClassInfo(std::int32_t id, std::string_view name,
                           const std::vector<MemberInfo>& members) {
    Int32(id);
    String(name);
    // The count is written once and also governs the type lists that MemberTypeInfo adds, so both
    // must be given the same members.
    Int32(static_cast<std::int32_t>(members.size()));
    for (const MemberInfo& member : members) {
        String(member.name);
    }
}

// All the type bytes first, then the extra information of those that carry any.
void NrbfWriter::MemberTypeInfo(const std::vector<MemberInfo>& members) {
    for (const MemberInfo& member : members) {
        Byte(static_cast<std::uint8_t>(member.type));
    }
    // For an Int32 primitive followed by a SystemClass member the output is both type bytes, then
    // the primitive type byte, then the class name. Interleaving them per member would make the
    // message unreadable.
    for (const MemberInfo& member : members) {
        AdditionalInfo(member);
    }
}

void NrbfWriter::AdditionalInfo(const MemberInfo& member) {
    switch (member.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            Byte(static_cast<std::uint8_t>(member.primitive));
            break;
        case BinaryType::SystemClass:
            String(member.className);
            break;
        case BinaryType::Class:
            String(member.className);
            Int32(member.libraryId);
            break;
        // The remaining types are fully described by their type byte, so nothing may be added for
        // them.
        default:
            break;
    }
}

}  // namespace nrbf
