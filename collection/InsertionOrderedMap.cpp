/*
 * Keeps entries in a vector for order and a hash index from key to vector place for lookup, both
 * changed together.
 */
#include "collection/InsertionOrderedMap.h"

std::optional<std::int32_t> InsertionOrderedMap::Find(std::int32_t key) const {
    auto it = index_.find(key);
    if (it == index_.end()) {
        return std::nullopt;
    }
    return entries_[it->second].second;
}

void InsertionOrderedMap::Set(std::int32_t key, std::int32_t value) {
    // For a new key the current size is the place it is about to take: with three entries it gets
    // place 3, and the append below fills it. A known key leaves the index untouched.
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) {
        entries_.emplace_back(key, value);
    } else {
        entries_[it->second].second = value;
    }
}

void InsertionOrderedMap::Assign(const std::vector<Entry>& entries) {
    // Built aside and swapped in, so a failed allocation leaves the map as it was.
    InsertionOrderedMap replacement;
    replacement.entries_.reserve(entries.size());
    replacement.index_.reserve(entries.size());
    for (const Entry& entry : entries) {
        replacement.Set(entry.first, entry.second);
    }
    std::swap(entries_, replacement.entries_);
    std::swap(index_, replacement.index_);
}

void InsertionOrderedMap::Clear() {
    entries_.clear();
    index_.clear();
}
