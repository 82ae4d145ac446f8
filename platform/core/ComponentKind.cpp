/*
 * Keeps one table of lookup answers per concrete component type and hands out the numbers that
 * index it. Tables are never removed, so a Component may keep the pointer it got.
 */
#include "platform/core/ComponentKind.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace platform {

ComponentKind::ComponentKind() {
    for (auto& answer : answers_) {
        answer.store(-1, std::memory_order_relaxed);
    }
}

ComponentKind& ComponentKind::Of(const std::type_info& type) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentKind>> kinds;
    // Components on different threads may ask at once, and the map can grow.
    const std::lock_guard<std::mutex> lock(guard);
    std::unique_ptr<ComponentKind>& kind = kinds[std::type_index(type)];
    if (!kind) {
        kind.reset(new ComponentKind());
    }
    return *kind;
}

int ComponentKind::NextQuery() {
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform
