#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <vector>

#include "collection/nrbf/IdIndex.h"
#include "collection/nrbf/NrbfFormat.h"

namespace nrbf {

// One member value or array element as read: a null, a primitive, or a reference to an object
// (an object written inline counts as a reference to it by its id).
struct Value {
    enum class Kind : std::uint8_t { Null, Int32, OtherPrimitive, Reference };

    Kind kind = Kind::Null;
    std::int32_t number = 0;  // the Int32 value, or the referenced object's id
};

// The type of a member or of array elements, as the member type records describe it.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray only
};

// A class's metadata: its name, its library and its members. Its lists live in the memory of
// the graph that made it (ObjectGraph::NewLayout).
struct ClassLayout {
    explicit ClassLayout(std::pmr::memory_resource* memory)
        : memberNames(memory), memberTypes(memory) {}

    std::string_view name;
    std::optional<std::int32_t> libraryId;  // empty for classes of the core library
    std::pmr::vector<std::string_view> memberNames;
    std::pmr::vector<MemberType> memberTypes;  // empty when the record carried no member types
};

// One object of the message: a class instance, an array or a string. Its values live in the
// memory of the graph that made it (ObjectGraph::NewObject).
struct GraphObject {
    enum class Kind : std::uint8_t { Class, Array, String };

    GraphObject(Kind objectKind, std::pmr::memory_resource* memory)
        : kind(objectKind), values(memory) {}

    Kind kind = Kind::Class;
    std::size_t layout = 0;          // Class: index of its ClassLayout
    std::pmr::vector<Value> values;  // Class: member values in order; Array: non-null elements
    std::int32_t rank = 1;           // Array: number of dimensions
    std::int64_t length = 0;         // Array: total number of elements
    std::int64_t nullCount = 0;      // Array: number of null elements
    bool primitiveElements = false;  // Array: elements are primitives, which are not kept
};

// The objects, class layouts and libraries of one message, by id, with the checks that need the
// whole message: duplicate ids, unresolved references and cycles. Names are views into the
// message's bytes, which must outlive the graph. Everything it holds is allocated from the given
// memory, which must outlive it too: a reader can hand it a buffer on the stack, so that a small
// message is read without a call to the heap.
class ObjectGraph {
public:
    explicit ObjectGraph(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : libraryNames(memory),
          libraryIds(memory),
          layouts(memory),
          layoutByObject(memory),
          objects(memory),
          objectIds(memory),
          references(memory) {
        layouts.reserve(kUsualLayouts);
        objects.reserve(kUsualObjects);
        references.reserve(kUsualObjects);
    }

    // Returns an empty layout whose lists use the graph's memory.
    ClassLayout NewLayout() const { return ClassLayout(Memory()); }

    // Returns an empty object whose values use the graph's memory.
    GraphObject NewObject(GraphObject::Kind kind) const { return GraphObject(kind, Memory()); }

    // Records a library; throws NrbfError if its id was used before.
    void AddLibrary(std::int32_t id, std::string_view name);

    // Returns the library's name, or nothing if no library has that id.
    std::optional<std::string_view> FindLibrary(std::int32_t id) const;

    // Stores a class layout and returns its index.
    std::size_t AddLayout(ClassLayout layout);

    // Returns the layout at an index returned by AddLayout; the reference is valid until the
    // next AddLayout.
    const ClassLayout& Layout(std::size_t index) const { return layouts[index]; }

    // Makes the layout reusable under the id of the object that carried it; throws NrbfError if
    // the id already names one.
    void BindLayout(std::int32_t objectId, std::size_t layout);

    // Returns the index of the layout bound to an object id, throwing NrbfError if there is none.
    std::size_t LayoutOf(std::int32_t objectId) const;

    // Stores an object; throws NrbfError if its id was used before.
    void AddObject(std::int32_t id, GraphObject object);

    // Returns the object with that id, throwing NrbfError if there is none.
    const GraphObject& Object(std::int32_t id) const;

    // Notes a reference so that CheckReferencesResolve can check it once all objects are read.
    void NoteReference(std::int32_t id) { references.push_back(id); }

    // Throws NrbfError if any noted reference names no object.
    void CheckReferencesResolve() const;

    // Throws NrbfError if the objects reachable from the given one contain a reference cycle.
    void CheckAcyclicFrom(std::int32_t id) const;

    std::int32_t rootId = 0;

private:
    // A save file's, so that reading one never grows the lists.
    static constexpr std::size_t kUsualLayouts = 4;
    static constexpr std::size_t kUsualObjects = 16;

    std::pmr::memory_resource* Memory() const { return objects.get_allocator().resource(); }

    // Returns the position of the object with that id, throwing NrbfError if there is none.
    std::size_t PositionOf(std::int32_t id) const;

    std::pmr::vector<std::string_view> libraryNames;
    IdIndex libraryIds;  // into libraryNames
    std::pmr::vector<ClassLayout> layouts;
    IdIndex layoutByObject;                 // into layouts
    std::pmr::vector<GraphObject> objects;  // in the order they were added
    IdIndex objectIds;                      // into objects
    std::pmr::vector<std::int32_t> references;
};

}  // namespace nrbf
