#include "collection/nrbf/NrbfDictionary.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <limits>
#include <memory_resource>
#include <stdexcept>
#include <string>

#include "collection/nrbf/HashPrimes.h"
#include "collection/nrbf/IdIndex.h"
#include "collection/nrbf/MessageReader.h"
#include "collection/nrbf/NrbfError.h"
#include "collection/nrbf/NrbfWriter.h"
#include "collection/nrbf/ObjectGraph.h"
#include "collection/nrbf/TypeNames.h"

namespace nrbf {

namespace {

constexpr std::string_view dictionaryClass = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view pairClass = "System.Collections.Generic.KeyValuePair`2";
constexpr std::string_view int32Argument =
    "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";

// Object ids as the reference serialiser assigns them: reference objects count up from 1 and
// each boxed pair (a value type) takes the negated running count.
constexpr std::int32_t dictionaryId = 1;
constexpr std::int32_t comparerId = 2;
constexpr std::int32_t pairArrayId = 3;
constexpr std::int32_t firstPairId = -4;

// "Class[arg,arg]", the text form of a closed generic type. Appended into one string: chains of
// operator+ on temporaries make g++ 12 warn about a memcpy it cannot see the bounds of.
std::string GenericTypeName(std::string_view genericClass,
                            std::initializer_list<std::string_view> arguments) {
    std::string name(genericClass);
    name += '[';
    for (std::string_view argument : arguments) {
        if (name.back() != '[')
            name += ',';
        name += argument;
    }
    name += ']';
    return name;
}

const std::string& PairArrayTypeName() {
    static const std::string name = std::string(Int32PairTypeName()) + "[]";
    return name;
}

std::vector<MemberInfo> DictionaryMembers(bool withPairs) {
    std::vector<MemberInfo> members = {
        MemberInfo::Primitive("Version", PrimitiveType::Int32),
        MemberInfo::SystemClass("Comparer", Int32ComparerTypeName()),
        MemberInfo::Primitive("HashSize", PrimitiveType::Int32),
    };
    if (withPairs) {
        members.push_back(MemberInfo::SystemClass("KeyValuePairs", PairArrayTypeName()));
    }
    return members;
}

// The bytes of the writer's message for a dictionary of one entry or more that do not depend on
// the entries. The whole message is: head, N, comparer, HashSize(N), array, N, firstPair, the
// first key and value, then for each further entry its ClassWithId record (id firstPairId - i,
// metadata firstPairId), key and value, and the end record. The writer writes from these parts,
// and the reader recognises a message made of them without building its graph.
struct WrittenParts {
    std::vector<std::uint8_t> head;       // the header and the dictionary's class record
    std::vector<std::uint8_t> comparer;   // the reference to the comparer
    std::vector<std::uint8_t> array;      // the pairs' reference, the comparer's record and the
                                          // array's record up to its length
    std::vector<std::uint8_t> firstPair;  // the rest of the array's record and the first pair's
                                          // class record
};

const WrittenParts& Parts() {
    static const WrittenParts parts = [] {
        WrittenParts made;
        NrbfWriter head;
        head.Header(dictionaryId);
        head.SystemClassWithMembersAndTypes(dictionaryId, Int32DictionaryTypeName(),
                                            DictionaryMembers(true));
        made.head = head.Take();
        NrbfWriter comparer;
        comparer.MemberReference(comparerId);
        made.comparer = comparer.Take();
        NrbfWriter array;
        array.MemberReference(pairArrayId);
        array.SystemClassWithMembersAndTypes(comparerId, Int32ComparerTypeName(), {});
        // BinaryArray record of one dimension, cut before its length.
        array.Record(RecordType::BinaryArray);
        array.Int32(pairArrayId);
        array.Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
        array.Int32(1);
        made.array = array.Take();
        NrbfWriter firstPair;
        firstPair.Byte(static_cast<std::uint8_t>(BinaryType::SystemClass));
        firstPair.String(Int32PairTypeName());
        firstPair.SystemClassWithMembersAndTypes(
            firstPairId, Int32PairTypeName(),
            {MemberInfo::Primitive("key", PrimitiveType::Int32),
             MemberInfo::Primitive("value", PrimitiveType::Int32)});
        made.firstPair = firstPair.Take();
        return made;
    }();
    return parts;
}

// Whether two entries share a key.
bool HasDuplicateKey(const Int32Pairs& pairs, std::pmr::memory_resource* memory) {
    IdIndex keys(memory);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!keys.Insert(pairs[i].first, i)) {
            return true;
        }
    }
    return false;
}

// Reads a message that is exactly what the writer makes for its entries, as nearly every save
// file is, or returns nothing for any other, which the general reader then reads. What it
// accepts the general reader accepts with the same entries (the writer's messages read back as
// written), so it changes how fast a save is read, never what is read.
std::optional<Int32Pairs> ReadWrittenForm(std::span<const std::uint8_t> bytes,
                                          std::pmr::memory_resource* memory) {
    const WrittenParts& parts = Parts();
    std::size_t at = 0;
    const auto part = [&](const std::vector<std::uint8_t>& expected) {
        if (bytes.size() - at < expected.size() ||
            std::memcmp(bytes.data() + at, expected.data(), expected.size()) != 0) {
            return false;
        }
        at += expected.size();
        return true;
    };
    // The caller has checked that four bytes are there.
    const auto int32 = [&] {
        const std::uint8_t* p = bytes.data() + at;
        at += 4;
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
    };
    if (!part(parts.head) || bytes.size() - at < 4) {
        return std::nullopt;
    }
    const std::int32_t count = int32();
    if (count < 1 || count > std::numeric_limits<std::int32_t>::max() - 4) {
        return std::nullopt;
    }
    // Every byte the message must hold, so that nothing below reads past its end.
    const std::uint64_t needed = parts.comparer.size() + 4 + parts.array.size() + 4 +
                                 parts.firstPair.size() + 8 + 17 * std::uint64_t(count - 1) + 1;
    if (bytes.size() - at < needed || !part(parts.comparer) ||
        int32() != DictionaryHashSize(static_cast<std::size_t>(count)) || !part(parts.array) ||
        int32() != count || !part(parts.firstPair)) {
        return std::nullopt;
    }
    Int32Pairs pairs(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0 && (bytes[at++] != static_cast<std::uint8_t>(RecordType::ClassWithId) ||
                      int32() != firstPairId - i || int32() != firstPairId)) {
            return std::nullopt;
        }
        auto& [key, value] = pairs[static_cast<std::size_t>(i)];
        key = int32();
        value = int32();
    }
    if (bytes[at] != static_cast<std::uint8_t>(RecordType::MessageEnd) ||
        HasDuplicateKey(pairs, memory)) {
        return std::nullopt;
    }
    return pairs;
}

// Whether the class is the given generic over Int32 and lives in the core library. The name as
// the writer spells it (`usualName`, what nearly every file holds) is known without parsing it.
bool IsInt32Generic(const ObjectGraph& graph, const ClassLayout& layout,
                    std::string_view genericName, std::string_view usualName) {
    if (layout.name != usualName && !IsGenericOfInt32(layout.name, genericName, 2)) {
        return false;
    }
    if (!layout.libraryId) {
        return true;
    }
    const std::optional<std::string_view> library = graph.FindLibrary(*layout.libraryId);
    return library && IsCoreLibrary(*library);
}

// Returns the index of the named member, if the class has it once; twice is a damaged class.
std::optional<std::size_t> FindMember(const ClassLayout& layout, std::string_view name) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
        if (layout.memberNames[i] == name) {
            if (found) {
                throw NrbfError("member named twice");
            }
            found = i;
        }
    }
    return found;
}

// Where a pair class keeps its key and its value.
struct PairMembers {
    std::size_t key = 0;
    std::size_t value = 0;
};

PairMembers FindPairMembers(const ClassLayout& layout) {
    const std::optional<std::size_t> key = FindMember(layout, "key");
    const std::optional<std::size_t> value = FindMember(layout, "value");
    if (!key || !value) {
        throw NrbfError("pair lacks its key or value");
    }
    return {*key, *value};
}

std::int32_t Int32Member(const GraphObject& object, std::size_t index) {
    const Value& value = object.values[index];
    if (value.kind != Value::Kind::Int32) {
        throw NrbfError("pair key or value is not an Int32");
    }
    return value.number;
}

Int32Pairs ExtractPairs(const ObjectGraph& graph, std::pmr::memory_resource* memory) {
    const GraphObject& root = graph.Object(graph.rootId);
    if (root.kind != GraphObject::Kind::Class ||
        !IsInt32Generic(graph, graph.Layout(root.layout), dictionaryClass,
                        Int32DictionaryTypeName())) {
        throw NrbfError("root object is not a Dictionary<int, int>");
    }
    graph.CheckAcyclicFrom(graph.rootId);

    const ClassLayout& rootLayout = graph.Layout(root.layout);
    const std::optional<std::size_t> pairsMember = FindMember(rootLayout, "KeyValuePairs");
    // A dictionary that never held an entry is written without the member.
    if (!pairsMember || root.values[*pairsMember].kind == Value::Kind::Null) {
        return {};
    }
    const Value& pairsValue = root.values[*pairsMember];
    if (pairsValue.kind != Value::Kind::Reference) {
        throw NrbfError("KeyValuePairs is not an array");
    }
    const GraphObject& array = graph.Object(pairsValue.number);
    if (array.kind != GraphObject::Kind::Array || array.rank != 1 || array.primitiveElements) {
        throw NrbfError("KeyValuePairs is not a one-dimensional array of pairs");
    }
    // A pair is a value type, so a null one cannot come from a real dictionary.
    if (array.nullCount != 0) {
        throw NrbfError("null pair");
    }

    Int32Pairs pairs;
    pairs.reserve(array.values.size());
    // Pairs mostly share one layout: its long name and its members are looked at once.
    std::optional<std::size_t> knownPairLayout;
    PairMembers members;
    for (const Value& element : array.values) {
        if (element.kind != Value::Kind::Reference) {
            throw NrbfError("pair is not an object");
        }
        const GraphObject& pair = graph.Object(element.number);
        if (pair.kind != GraphObject::Kind::Class) {
            throw NrbfError("pair is not a KeyValuePair<int, int>");
        }
        if (pair.layout != knownPairLayout) {
            const ClassLayout& pairLayout = graph.Layout(pair.layout);
            if (!IsInt32Generic(graph, pairLayout, pairClass, Int32PairTypeName())) {
                throw NrbfError("pair is not a KeyValuePair<int, int>");
            }
            members = FindPairMembers(pairLayout);
            knownPairLayout = pair.layout;
        }
        pairs.emplace_back(Int32Member(pair, members.key), Int32Member(pair, members.value));
    }

    // .NET refuses such a dictionary, and the collection's keys are unique.
    if (HasDuplicateKey(pairs, memory)) {
        throw NrbfError("duplicate key");
    }
    return pairs;
}

}  // namespace

std::optional<Int32Pairs> ReadInt32Dictionary(std::span<const std::uint8_t> bytes) noexcept {
    std::string ignored;
    return ReadInt32Dictionary(bytes, ignored);
}

std::optional<Int32Pairs> ReadInt32Dictionary(std::span<const std::uint8_t> bytes,
                                              std::string& error) noexcept {
    try {
        // A save file's graph is a dozen small objects: it is built in a buffer on the stack,
        // and only a larger message takes memory from the heap.
        std::array<std::byte, 8192> buffer;
        std::pmr::monotonic_buffer_resource memory(buffer.data(), buffer.size());
        if (std::optional<Int32Pairs> written = ReadWrittenForm(bytes, &memory)) {
            return written;
        }
        return ExtractPairs(MessageReader(bytes, &memory).Read(), &memory);
    } catch (const std::exception& failure) {
        // Out of memory counts as failure too; the description is best effort.
        try {
            error = failure.what();
        } catch (...) {
        }
    }
    return std::nullopt;
}

std::vector<std::uint8_t> WriteInt32Dictionary(const Int32Pairs& pairs) {
    // Pair ids count down from -4, so this many pairs are the most the ids can number.
    if (pairs.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 4)) {
        throw std::length_error("too many pairs for one dictionary");
    }
    const auto count = static_cast<std::int32_t>(pairs.size());

    NrbfWriter out;
    if (count == 0) {
        // A dictionary that never held an entry has no pairs member and no array.
        out.Header(dictionaryId);
        out.SystemClassWithMembersAndTypes(dictionaryId, Int32DictionaryTypeName(),
                                           DictionaryMembers(false));
        out.Int32(0);  // Version
        out.MemberReference(comparerId);
        out.Int32(DictionaryHashSize(0));
        out.SystemClassWithMembersAndTypes(comparerId, Int32ComparerTypeName(), {});
        out.MessageEnd();
        return out.Take();
    }
    const WrittenParts& parts = Parts();
    out.Reserve(parts.head.size() + parts.array.size() + parts.firstPair.size() + 32 +
                17 * pairs.size());
    out.Raw(parts.head);
    out.Int32(count);  // Version: one modification per entry added
    out.Raw(parts.comparer);
    out.Int32(DictionaryHashSize(pairs.size()));
    out.Raw(parts.array);
    out.Int32(count);  // the array's length
    out.Raw(parts.firstPair);
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            out.ClassWithId(firstPairId - i, firstPairId);
        }
        const auto& [key, value] = pairs[static_cast<std::size_t>(i)];
        out.Int32(key);
        out.Int32(value);
    }
    out.MessageEnd();
    return out.Take();
}

std::string_view Int32DictionaryTypeName() {
    static const std::string name =
        GenericTypeName(dictionaryClass, {int32Argument, int32Argument});
    return name;
}

std::string_view Int32ComparerTypeName() {
    static const std::string name =
        GenericTypeName("System.Collections.Generic.GenericEqualityComparer`1", {int32Argument});
    return name;
}

std::string_view Int32PairTypeName() {
    static const std::string name = GenericTypeName(pairClass, {int32Argument, int32Argument});
    return name;
}

}  // namespace nrbf
