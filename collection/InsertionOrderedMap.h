#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// A map of 32-bit keys to 32-bit values that enumerates its entries in the order their keys
// were first entered. Changing a value keeps the entry's place; entries are never removed one
// by one, only all at once by `Assign` or `Clear`.
class InsertionOrderedMap {
public:
    using Entry = std::pair<std::int32_t, std::int32_t>;

    // Whether the key has an entry.
    bool Contains(std::int32_t key) const { return index_.find(key) != index_.end(); }
    // The value of the key, or none.
    std::optional<std::int32_t> Find(std::int32_t key) const;
    // Sets the value of the key; a new key goes to the end of the order.
    void Set(std::int32_t key, std::int32_t value);
    // Replaces every entry with these, in this order; a key given twice keeps its first place
    // and its last value.
    void Assign(const std::vector<Entry>& entries);
    // Removes every entry.
    void Clear();

    // The number of entries.
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    // The entries in the order their keys were first entered.
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::int32_t, std::size_t> index_;  // key -> place in entries_
};
