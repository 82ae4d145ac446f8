#pragma once

#include <array>
#include <atomic>
#include <typeinfo>

namespace platform {

// What one concrete component type can be looked up as. Finding components by type is the
// engine's most frequent question (every object, every frame); a dynamic_cast that misses
// walks the type's bases comparing their names, so each answer is worked out once per
// concrete type and then read from a table.
class ComponentKind {
public:
    // The kind of a concrete type, made at its first use.
    static ComponentKind& Of(const std::type_info& type);

    // The answer for a looked-up type: -1 not known yet, 0 no, 1 yes. Lookups beyond the
    // table's end are never stored (the caller asks dynamic_cast).
    static constexpr int kQueries = 512;
    std::atomic<signed char>* Answer(int query) {
        return query < kQueries ? &answers_[static_cast<std::size_t>(query)] : nullptr;
    }

    // A number of its own for each type that components are looked up as.
    template <class T>
    static int QueryOf() {
        static const int query = NextQuery();
        return query;
    }

private:
    ComponentKind();
    static int NextQuery();

    std::array<std::atomic<signed char>, kQueries> answers_;
};

}  // namespace platform
