/*
 * Stores the parts of one message in append-only lists and finds them again through indexes from
 * id to list position. Library, layout and object ids are kept in separate indexes, so an object's
 * id can also name the layout it carried. Adding checks only for duplicates; the reference and
 * cycle checks run over the stored objects and so belong after the last one is added.
 */
#include "collection/nrbf/ObjectGraph.h"

#include <utility>

#include "collection/nrbf/NrbfError.h"

namespace nrbf {

void ObjectGraph::AddLibrary(std::int32_t id, std::string_view name) {
    // The size before push_back is the position the name is about to take; a duplicate throws
    // before the list changes.
    if (!libraryIds.Insert(id, libraryNames.size())) {
        throw NrbfError("duplicate library id");
    }
    libraryNames.push_back(name);
}

std::optional<std::string_view> ObjectGraph::FindLibrary(std::int32_t id) const {
    const std::optional<std::size_t> found = libraryIds.Find(id);
    if (!found) {
        return std::nullopt;
    }
    return libraryNames[*found];
}

std::size_t ObjectGraph::AddLayout(ClassLayout layout) {
    layouts.push_back(std::move(layout));
    return layouts.size() - 1;
}

void ObjectGraph::BindLayout(std::int32_t objectId, std::size_t layout) {
    if (!layoutByObject.Insert(objectId, layout)) {
        throw NrbfError("duplicate object id");
    }
}

std::size_t ObjectGraph::LayoutOf(std::int32_t objectId) const {
    const std::optional<std::size_t> found = layoutByObject.Find(objectId);
    if (!found) {
        throw NrbfError("class metadata id names no earlier class");
    }
    return *found;
}

void ObjectGraph::AddObject(std::int32_t id, GraphObject object) {
    if (!objectIds.Insert(id, objects.size())) {
        throw NrbfError("duplicate object id");
    }
    objects.push_back(std::move(object));
}

std::size_t ObjectGraph::PositionOf(std::int32_t id) const {
    const std::optional<std::size_t> found = objectIds.Find(id);
    if (!found) {
        throw NrbfError("reference to a missing object");
    }
    return *found;
}

const GraphObject& ObjectGraph::Object(std::int32_t id) const {
    return objects[PositionOf(id)];
}

// A reference may point forward to an object that comes later in the message, so this gives a
// sound answer only once all objects are added.
void ObjectGraph::CheckReferencesResolve() const {
    for (const std::int32_t id : references) {
        if (!objectIds.Find(id)) {
            throw NrbfError("unresolved reference");
        }
    }
}

// Depth-first walk with an explicit stack, so a deep graph cannot exhaust the call stack; an
// object met again while it is still on the stack closes a cycle.
void ObjectGraph::CheckAcyclicFrom(std::int32_t id) const {
    enum class Mark : std::uint8_t { Unseen, OnStack, Done };
    std::pmr::vector<Mark> marks(objects.size(), Mark::Unseen, Memory());  // by position
    struct Frame {
        std::size_t position;
        std::size_t next;
    };
    std::pmr::vector<Frame> stack(Memory());
    stack.push_back({PositionOf(id), 0});
    marks[stack.back().position] = Mark::OnStack;
    while (!stack.empty()) {
        // This reference into the stack is dead after the push_back below, which may move the
        // frames.
        Frame& top = stack.back();
        const GraphObject& object = objects[top.position];
        if (top.next == object.values.size()) {
            marks[top.position] = Mark::Done;
            stack.pop_back();
            continue;
        }
        // Advancing next before descending lets the frame resume at its following value once the
        // child is popped.
        const Value& value = object.values[top.next++];
        if (value.kind != Value::Kind::Reference) {
            continue;
        }
        const std::size_t next = PositionOf(value.number);
        if (marks[next] == Mark::OnStack) {
            throw NrbfError("reference cycle");
        }
        // A Done object is skipped: two members sharing one object are no cycle, and each object
        // is walked at most once.
        if (marks[next] == Mark::Unseen) {
            marks[next] = Mark::OnStack;
            stack.push_back({next, 0});
        }
    }
}

}  // namespace nrbf
