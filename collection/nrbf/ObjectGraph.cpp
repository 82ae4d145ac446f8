#include "collection/nrbf/ObjectGraph.h"

#include <utility>

#include "collection/nrbf/NrbfError.h"

namespace nrbf {

void ObjectGraph::AddLibrary(std::int32_t id, std::string_view name) {
    if (!libraries.emplace(id, name).second) {
        throw NrbfError("duplicate library id");
    }
}

std::optional<std::string_view> ObjectGraph::FindLibrary(std::int32_t id) const {
    const auto found = libraries.find(id);
    if (found == libraries.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::size_t ObjectGraph::AddLayout(ClassLayout layout) {
    layouts.push_back(std::move(layout));
    return layouts.size() - 1;
}

void ObjectGraph::BindLayout(std::int32_t objectId, std::size_t layout) {
    if (!layoutByObject.emplace(objectId, layout).second) {
        throw NrbfError("duplicate object id");
    }
}

std::size_t ObjectGraph::LayoutOf(std::int32_t objectId) const {
    const auto found = layoutByObject.find(objectId);
    if (found == layoutByObject.end()) {
        throw NrbfError("class metadata id names no earlier class");
    }
    return found->second;
}

void ObjectGraph::AddObject(std::int32_t id, GraphObject object) {
    if (!objects.emplace(id, std::move(object)).second) {
        throw NrbfError("duplicate object id");
    }
}

const GraphObject& ObjectGraph::Object(std::int32_t id) const {
    const auto found = objects.find(id);
    if (found == objects.end()) {
        throw NrbfError("reference to a missing object");
    }
    return found->second;
}

void ObjectGraph::CheckReferencesResolve() const {
    for (const std::int32_t id : references) {
        if (!objects.contains(id)) {
            throw NrbfError("unresolved reference");
        }
    }
}

// Depth-first walk with an explicit stack, so a deep graph cannot exhaust the call stack; an
// object met again while it is still on the stack closes a cycle.
void ObjectGraph::CheckAcyclicFrom(std::int32_t id) const {
    enum class Mark : std::uint8_t { OnStack, Done };
    std::unordered_map<std::int32_t, Mark> marks;
    struct Frame {
        const GraphObject* object;
        std::int32_t id;
        std::size_t next;
    };
    std::vector<Frame> stack;
    stack.push_back({&Object(id), id, 0});
    marks.emplace(id, Mark::OnStack);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.object->values.size()) {
            marks[top.id] = Mark::Done;
            stack.pop_back();
            continue;
        }
        const Value& value = top.object->values[top.next++];
        if (value.kind != Value::Kind::Reference) {
            continue;
        }
        const auto [mark, isNew] = marks.emplace(value.number, Mark::OnStack);
        if (!isNew) {
            if (mark->second == Mark::OnStack) {
                throw NrbfError("reference cycle");
            }
            continue;
        }
        stack.push_back({&Object(value.number), value.number, 0});
    }
}

}  // namespace nrbf
