#include "collection/nrbf/NrbfDictionary.h"

#include <algorithm>
#include <array>
#include <cstddef>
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
        if (name.back() != '[') name += ',';
        name += argument;
    }
    name += ']';
    return name;
}

const std::string& PairArrayTypeName() {
    static const std::string name = std::string(Int32PairTypeName()) + "[]";
    return name;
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
    IdIndex keys(memory);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!keys.Insert(pairs[i].first, i)) {
            throw NrbfError("duplicate key");
        }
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
    out.Reserve(1100 + 13 * pairs.size());
    out.Header(dictionaryId);
    std::vector<MemberInfo> members = {
        MemberInfo::Primitive("Version", PrimitiveType::Int32),
        MemberInfo::SystemClass("Comparer", Int32ComparerTypeName()),
        MemberInfo::Primitive("HashSize", PrimitiveType::Int32),
    };
    if (count > 0) {
        members.push_back(MemberInfo::SystemClass("KeyValuePairs", PairArrayTypeName()));
    }
    out.SystemClassWithMembersAndTypes(dictionaryId, Int32DictionaryTypeName(), members);
    out.Int32(count);  // Version: one modification per entry added
    out.MemberReference(comparerId);
    out.Int32(DictionaryHashSize(pairs.size()));
    if (count > 0) {
        out.MemberReference(pairArrayId);
    }
    out.SystemClassWithMembersAndTypes(comparerId, Int32ComparerTypeName(), {});
    if (count > 0) {
        out.BinaryArray(pairArrayId, BinaryArrayType::Single, {count}, {},
                        MemberInfo::SystemClass({}, Int32PairTypeName()));
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t id = firstPairId - i;
            if (i == 0) {
                out.SystemClassWithMembersAndTypes(
                    id, Int32PairTypeName(),
                    {MemberInfo::Primitive("key", PrimitiveType::Int32),
                     MemberInfo::Primitive("value", PrimitiveType::Int32)});
            } else {
                out.ClassWithId(id, firstPairId);
            }
            const auto& [key, value] = pairs[static_cast<std::size_t>(i)];
            out.Int32(key);
            out.Int32(value);
        }
    }
    out.MessageEnd();
    return out.Take();
}

std::string_view Int32DictionaryTypeName() {
    static const std::string name = GenericTypeName(dictionaryClass, {int32Argument, int32Argument});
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
