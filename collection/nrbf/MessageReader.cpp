/*
 * Decodes a serialised object graph in one forward pass over the bytes. Read checks the header and
 * then takes records until the end record. ReadObject hands each object record to the reader for
 * its form; those readers call ReadValue for members and elements, and it calls ReadObject again
 * for objects written in place. Libraries, class layouts and objects are collected in the graph by
 * id, while string text and primitives other than Int32 are stepped over. A reference may come
 * before its object, so references are only noted on the way and checked once at the end.
 */
#include "collection/nrbf/MessageReader.h"

#include <limits>
#include <utility>

#include "collection/nrbf/NrbfError.h"

namespace nrbf {

namespace {

// The most dimensions a .NET array can have; it also bounds the loop over lengths and the skip
// over lower bounds.
constexpr std::int32_t maxArrayRank = 32;

// Tells the records that define an object with an id of its own. ReadObject relies on this filter:
// it takes whatever is not a string or an array to be a class record.
bool IsObjectRecord(RecordType type) {
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

}  // namespace

ObjectGraph MessageReader::Read() {
    ReadHeader();
    for (;;) {
        const auto type = static_cast<RecordType>(in.ReadByte());
        if (type == RecordType::MessageEnd) {
            break;
        }
        if (type == RecordType::BinaryLibrary) {
            ReadLibrary();
        } else if (IsObjectRecord(type)) {
            // The returned id is not needed here, because the object has already been added to the
            // graph.
            ReadObject(type, 0);
        } else {
            // Nulls, references and typed primitives stand only in place of a value, so they are
            // refused here, as is a second header.
            throw NrbfError("unexpected record at top level");
        }
    }
    // The message ends at its end record, as the reference reader's does: bytes after it (a
    // file padded by a copy tool or a device) are not part of the message.
    graph.CheckReferencesResolve();
    // A member is not moved by a plain return, so the move is spelled out; it takes the graph out
    // of the reader, which therefore serves for one call.
    return std::move(graph);
}

void MessageReader::ReadHeader() {
    if (static_cast<RecordType>(in.ReadByte()) != RecordType::SerializedStreamHeader) {
        throw NrbfError("missing serialisation header");
    }
    graph.rootId = in.ReadInt32();
    in.ReadInt32();  // header id: only meaningful for remoting headers
    const std::int32_t major = in.ReadInt32();
    const std::int32_t minor = in.ReadInt32();
    if (major != 1 || minor != 0) {
        throw NrbfError("unsupported format version");
    }
}

void MessageReader::ReadLibrary() {
    // Read in a statement of its own: the order in which arguments are evaluated is unspecified,
    // and both reads advance the same position.
    const std::int32_t id = in.ReadInt32();
    graph.AddLibrary(id, in.ReadLengthPrefixedString());
}

std::int32_t MessageReader::ReadObject(RecordType type, int depth) {
    // Bounds the recursion through ReadValue, and so the stack that a message can use. Top-level
    // objects have depth 0 and each level adds one, so depth 64 passes and 65 throws.
    if (depth > maxNesting) {
        throw NrbfError("objects nested too deeply");
    }
    switch (type) {
        case RecordType::BinaryObjectString: {
            const std::int32_t id = in.ReadInt32();
            // The text is not kept; the object is added only so that references to its id resolve.
            in.SkipLengthPrefixedString();
            graph.AddObject(id, graph.NewObject(GraphObject::Kind::String));
            return id;
        }
        case RecordType::BinaryArray:
            return ReadBinaryArray(depth);
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return ReadSingleArray(type, depth);
        default:
            return ReadClass(type, depth);
    }
}

std::int32_t MessageReader::ReadClass(RecordType type, int depth) {
    const std::int32_t id = in.ReadInt32();
    std::size_t layoutIndex = 0;
    // This form carries no names or types but the id of an earlier object whose layout it shares:
    // the writer's second pair has id -5 and names -4, the first pair.
    if (type == RecordType::ClassWithId) {
        layoutIndex = graph.LayoutOf(in.ReadInt32());
    } else {
        ClassLayout layout = graph.NewLayout();
        layout.name = in.ReadLengthPrefixedString();
        const std::int32_t memberCount = ReadCount();
        // ReadCount has checked that this many bytes remain, so a damaged count cannot ask for
        // memory out of proportion to the input.
        layout.memberNames.reserve(static_cast<std::size_t>(memberCount));
        for (std::int32_t i = 0; i < memberCount; ++i) {
            layout.memberNames.push_back(in.ReadLengthPrefixedString());
        }
        // The untyped forms leave memberTypes empty, which the member loop below takes to mean
        // that each value starts with its own record type.
        const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                           type == RecordType::ClassWithMembersAndTypes;
        if (typed) {
            // All the type bytes come first, then the extra information of each in order.
            in.Require(static_cast<std::size_t>(memberCount));
            layout.memberTypes.resize(static_cast<std::size_t>(memberCount));
            for (MemberType& member : layout.memberTypes) {
                const std::uint8_t binaryType = in.ReadByte();
                // Checked before the cast, so that a MemberType never holds a code outside the
                // enumeration.
                if (binaryType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                    throw NrbfError("unknown member type");
                }
                member.binaryType = static_cast<BinaryType>(binaryType);
            }
            // Member types Primitive, Class, Primitive, for example, are followed by a type code,
            // then a class name and library id, then another type code.
            for (MemberType& member : layout.memberTypes) {
                member = ReadAdditionalInfo(member.binaryType);
            }
        }
        // The system class forms have no library id; libraryId stays unset for them, and the
        // dictionary reader takes that to mean the core library.
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            const std::int32_t libraryId = in.ReadInt32();
            // The library's record must come before the class that names it.
            if (!graph.FindLibrary(libraryId)) {
                throw NrbfError("class names an unknown library");
            }
            layout.libraryId = libraryId;
        }
        layoutIndex = graph.AddLayout(std::move(layout));
    }
    // Bound before the members are read, so that a nested object of the same class can reuse it.
    graph.BindLayout(id, layoutIndex);

    GraphObject object = graph.NewObject(GraphObject::Kind::Class);
    object.layout = layoutIndex;
    // Taken from the layout, because a ClassWithId record has no count of its own.
    const std::size_t memberCount = graph.Layout(layoutIndex).memberNames.size();
    object.values.reserve(memberCount);
    for (std::size_t i = 0; i < memberCount; ++i) {
        // Looked up for each member: a nested object may add a layout, which can move them all.
        const std::pmr::vector<MemberType>& memberTypes = graph.Layout(layoutIndex).memberTypes;
        // A member declared primitive is written as bare bytes with no record type before it, so
        // reading it through ReadValue would take its first byte for a record type.
        if (!memberTypes.empty() && memberTypes[i].binaryType == BinaryType::Primitive) {
            object.values.push_back(ReadPrimitive(memberTypes[i].primitive));
        } else {
            // The null pointer makes ReadValue refuse null runs, which could span several members;
            // a single null is accepted.
            object.values.push_back(ReadValue(depth, nullptr));
        }
    }
    // Added only after its members are read. A member that refers back to this id is still fine,
    // since ReadValue notes the reference without looking it up.
    graph.AddObject(id, std::move(object));
    return id;
}

// Reads the general array record: shape, rank, lengths, optional lower bounds and element type,
// then the elements as one flat sequence whatever the rank.
std::int32_t MessageReader::ReadBinaryArray(int depth) {
    const std::int32_t id = in.ReadInt32();
    const std::uint8_t arrayType = in.ReadByte();
    if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
        throw NrbfError("unknown array type");
    }
    const auto shape = static_cast<BinaryArrayType>(arrayType);
    const std::int32_t rank = in.ReadInt32();
    const bool rectangular =
        shape == BinaryArrayType::Rectangular || shape == BinaryArrayType::RectangularOffset;
    // Only rectangular shapes have several dimensions; a jagged array is a one-dimensional array
    // whose elements are arrays.
    if (rank < 1 || rank > maxArrayRank || (!rectangular && rank != 1)) {
        throw NrbfError("bad array rank");
    }
    std::int64_t length = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        const std::int32_t dimension = in.ReadInt32();
        if (dimension < 0) {
            throw NrbfError("negative array length");
        }
        // Both factors fit in 31 bits, so the 64-bit product cannot overflow before it is checked:
        // 65536 by 65536 gives 2^32 and is refused. After a zero dimension the remaining ones are
        // still read, to keep the position right.
        length *= dimension;
        if (length > std::numeric_limits<std::int32_t>::max()) {
            throw NrbfError("array too large");
        }
    }
    const bool offset = shape == BinaryArrayType::SingleOffset ||
                        shape == BinaryArrayType::JaggedOffset ||
                        shape == BinaryArrayType::RectangularOffset;
    if (offset) {
        in.Skip(4 * static_cast<std::size_t>(rank));  // lower bounds do not change the elements
    }
    const std::uint8_t elementType = in.ReadByte();
    if (elementType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        throw NrbfError("unknown array element type");
    }
    GraphObject array = graph.NewObject(GraphObject::Kind::Array);
    array.rank = rank;
    array.length = length;
    // The element type's extra information lies between the type byte and the first element; as an
    // argument it is read before ReadElements starts.
    ReadElements(array, ReadAdditionalInfo(static_cast<BinaryType>(elementType)), depth);
    graph.AddObject(id, std::move(array));
    return id;
}

// Reads the short array records, which are one-dimensional and imply their element type, except
// that a primitive array gives a type code after its length.
std::int32_t MessageReader::ReadSingleArray(RecordType type, int depth) {
    const std::int32_t id = in.ReadInt32();
    GraphObject array = graph.NewObject(GraphObject::Kind::Array);
    // Not checked against the bytes left: a run of nulls covers many elements in a few bytes.
    array.length = in.ReadInt32();
    if (array.length < 0) {
        throw NrbfError("negative array length");
    }
    // An ArraySingleObject keeps the default type, which is enough because ReadElements only asks
    // whether elements are primitive.
    MemberType elementType;
    if (type == RecordType::ArraySinglePrimitive) {
        elementType = {BinaryType::Primitive, ReadPrimitiveType()};
    } else if (type == RecordType::ArraySingleString) {
        elementType.binaryType = BinaryType::String;
    }
    ReadElements(array, elementType, depth);
    graph.AddObject(id, std::move(array));
    return id;
}

void MessageReader::ReadElements(GraphObject& array, MemberType elementType, int depth) {
    if (elementType.binaryType == BinaryType::Primitive) {
        // Each primitive takes at least one byte, so a length beyond the input fails at once.
        in.Require(static_cast<std::size_t>(array.length));
        for (std::int64_t i = 0; i < array.length; ++i) {
            // Decoded only to check it and step past it; the values are dropped, and
            // primitiveElements tells users of the graph why the list is empty.
            ReadPrimitive(elementType.primitive);
        }
        array.primitiveElements = true;
        return;
    }
    // Only non-null elements are kept: a run of nulls costs a few bytes however long it is.
    std::int64_t filled = 0;
    // With length 5, a reference, a null run of 3 and another reference take filled to 1, 4 and 5,
    // leaving two values and a nullCount of 3. The positions of the nulls are not kept.
    while (filled < array.length) {
        // Reset for each element, since ReadValue sets it only for a run and an old count would be
        // added again.
        std::int64_t nullRun = 0;
        const Value value = ReadValue(depth, &nullRun);
        if (nullRun > 0) {
            if (nullRun > array.length - filled) {
                throw NrbfError("null run longer than the array");
            }
            filled += nullRun;
            array.nullCount += nullRun;
            // A run also returns a null value, which the code below would count once more.
            continue;
        }
        if (value.kind == Value::Kind::Null) {
            ++array.nullCount;
        } else {
            array.values.push_back(value);
        }
        ++filled;
    }
}

// Reads one value that starts with a record type. It loops because library records may come first.
// A caller that can take a null run passes nullRun, which receives the run's length.
Value MessageReader::ReadValue(int depth, std::int64_t* nullRun) {
    for (;;) {
        const auto type = static_cast<RecordType>(in.ReadByte());
        switch (type) {
            case RecordType::BinaryLibrary:
                ReadLibrary();  // may precede the object that uses it
                continue;
            case RecordType::ObjectNull:
                return {};
            case RecordType::ObjectNullMultiple:
            case RecordType::ObjectNullMultiple256: {
                if (nullRun == nullptr) {
                    throw NrbfError("null run outside an array");
                }
                *nullRun = type == RecordType::ObjectNullMultiple ? in.ReadInt32() : in.ReadByte();
                // A run of zero must not get through: ReadElements would take it for a single
                // null.
                if (*nullRun < 1) {
                    throw NrbfError("bad null run length");
                }
                return {};
            }
            case RecordType::MemberReference: {
                const std::int32_t id = in.ReadInt32();
                graph.NoteReference(id);
                return {Value::Kind::Reference, id};
            }
            case RecordType::MemberPrimitiveTyped:
                // The value brings its own type code, as a primitive does where no type was
                // declared for it.
                return ReadPrimitive(ReadPrimitiveType());
            default:
                if (!IsObjectRecord(type)) {
                    throw NrbfError("unexpected record for a value");
                }
                // An object written in place becomes a reference to its id, so users of the graph
                // see no difference from one written elsewhere.
                return {Value::Kind::Reference, ReadObject(type, depth + 1)};
        }
    }
}

// Keeps the number of an Int32 only; any other type is stepped over by its size and reported as
// OtherPrimitive.
Value MessageReader::ReadPrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int32:
            return {Value::Kind::Int32, in.ReadInt32()};
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            in.Skip(1);
            break;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            in.Skip(2);
            break;
        case PrimitiveType::Single:
        case PrimitiveType::UInt32:
            in.Skip(4);
            break;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            in.Skip(8);
            break;
        case PrimitiveType::Decimal:
            in.SkipLengthPrefixedString();  // written as its decimal text
            break;
        case PrimitiveType::Char: {
            // One UTF-8 encoded character; its first byte tells its length.
            const std::uint8_t first = in.ReadByte();
            // Bytes 0x80 to 0xBF only continue a UTF-8 character, and none starts with 0xF8 or
            // above.
            if (first >= 0xF8 || (first >= 0x80 && first < 0xC0)) {
                throw NrbfError("bad character");
            }
            // Skips the rest of the character: none after 0x41, one byte after 0xC3, two after
            // 0xE2, three after 0xF0.
            in.Skip(first < 0x80 ? 0 : first < 0xE0 ? 1 : first < 0xF0 ? 2 : 3);
            break;
        }
        default:
            throw NrbfError("bad primitive type");
    }
    return {Value::Kind::OtherPrimitive, 0};
}

// Reads a primitive type code of a value; the codes Null and String name no primitive value.
PrimitiveType MessageReader::ReadPrimitiveType() {
    const std::uint8_t code = in.ReadByte();
    // Code 4 lies inside the range but names no type in the format, so it is excluded by itself.
    const bool valid = code >= static_cast<std::uint8_t>(PrimitiveType::Boolean) &&
                       code <= static_cast<std::uint8_t>(PrimitiveType::UInt64) && code != 4;
    if (!valid) {
        throw NrbfError("bad primitive type");
    }
    return static_cast<PrimitiveType>(code);
}

// Reads what follows a type byte, which depends on the type. Class names are not kept, but they
// must be consumed or the next read would start inside them.
MemberType MessageReader::ReadAdditionalInfo(BinaryType type) {
    MemberType member{type, PrimitiveType::None};
    switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            member.primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            in.SkipLengthPrefixedString();
            break;
        case BinaryType::Class:
            in.SkipLengthPrefixedString();
            in.ReadInt32();  // library id
            break;
        default:
            break;
    }
    return member;
}

// Reads a count of items that each take at least one byte, refusing counts the input cannot hold.
std::int32_t MessageReader::ReadCount() {
    const std::int32_t count = in.ReadInt32();
    // Tested before the cast below, which would turn -1 into a huge unsigned size.
    if (count < 0) {
        throw NrbfError("negative count");
    }
    in.Require(static_cast<std::size_t>(count));
    return count;
}

}  // namespace nrbf
