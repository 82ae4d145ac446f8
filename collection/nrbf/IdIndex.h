#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <vector>

namespace nrbf {

// Positions in a list by 32-bit id: an open-addressing table in one array (linear probing, kept
// at most half full), so that adding or finding an id allocates nothing per entry. A message
// names every object, class and library by id, and a save file's dozen of them are read many
// times faster this way than through node-based maps.
class IdIndex {
public:
    explicit IdIndex(std::pmr::memory_resource* memory) : slots(memory) {}

    // Adds an id at a position; returns false, changing nothing, if the id is already there.
    bool Insert(std::int32_t id, std::size_t position) {
        if (2 * (count + 1) > slots.size()) {
            Grow();
        }
        Slot& slot = slots[Probe(id)];
        if (slot.filled) {
            return false;
        }
        slot = {position, id, true};
        ++count;
        return true;
    }

    // Returns the position of an id, or nothing if it was never added.
    std::optional<std::size_t> Find(std::int32_t id) const {
        if (count == 0) {
            return std::nullopt;  // the table is not made until the first id comes
        }
        const Slot& slot = slots[Probe(id)];
        if (!slot.filled) {
            return std::nullopt;
        }
        return slot.position;
    }

private:
    static constexpr std::size_t kFirstCapacity = 32;  // a power of two

    // Zero is an empty slot, so a new table is cleared in one sweep.
    struct Slot {
        std::size_t position;
        std::int32_t id;
        bool filled;
    };

    // The slot that holds the id, or the empty slot where it would go.
    std::size_t Probe(std::int32_t id) const {
        const std::size_t mask = slots.size() - 1;
        // Fibonacci hashing spreads the small, consecutive ids that writers use.
        std::size_t at = (static_cast<std::uint32_t>(id) * std::uint64_t{0x9E3779B97F4A7C15}) >> 32;
        for (at &= mask; slots[at].filled && slots[at].id != id; at = (at + 1) & mask) {
        }
        return at;
    }

    void Grow() {
        std::pmr::vector<Slot> old(slots.empty() ? kFirstCapacity : 2 * slots.size(),
                                   slots.get_allocator());
        old.swap(slots);
        for (const Slot& slot : old) {
            if (slot.filled) {
                slots[Probe(slot.id)] = slot;
            }
        }
    }

    std::pmr::vector<Slot> slots;
    std::size_t count = 0;
};

}  // namespace nrbf
