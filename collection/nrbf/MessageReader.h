#pragma once

#include <cstdint>
#include <memory_resource>
#include <span>

#include "collection/nrbf/ByteReader.h"
#include "collection/nrbf/NrbfFormat.h"
#include "collection/nrbf/ObjectGraph.h"

namespace nrbf {

// Parses one whole MS-NRBF message (header, records, message end) into an ObjectGraph. It
// accepts every record form of a serialised object graph; method call records are refused.
// Throws NrbfError for damaged input; memory use stays proportional to the input's size. The
// graph refers into the input bytes, which must outlive it, and is allocated from the given
// memory, which must outlive it too.
class MessageReader {
public:
    explicit MessageReader(std::span<const std::uint8_t> bytes,
                           std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : in(bytes), graph(memory) {}

    // Reads the message (call once); throws NrbfError unless it is complete, well formed, uses
    // every id once and resolves every reference; reading stops at its end record.
    ObjectGraph Read();

    // The deepest nesting of objects written inside other objects that is accepted.
    static constexpr int maxNesting = 64;

private:
    void ReadHeader();
    void ReadLibrary();
    std::int32_t ReadObject(RecordType type, int depth);
    std::int32_t ReadClass(RecordType type, int depth);
    std::int32_t ReadBinaryArray(int depth);
    std::int32_t ReadSingleArray(RecordType type, int depth);
    void ReadElements(GraphObject& array, MemberType elementType, int depth);
    Value ReadValue(int depth, std::int64_t* nullRun);
    Value ReadPrimitive(PrimitiveType type);
    PrimitiveType ReadPrimitiveType();
    MemberType ReadAdditionalInfo(BinaryType type);
    std::int32_t ReadCount();

    ByteReader in;
    ObjectGraph graph;
};

}  // namespace nrbf
