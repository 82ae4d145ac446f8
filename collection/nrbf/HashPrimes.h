#pragma once

#include <cstddef>
#include <cstdint>

namespace nrbf {

// Returns the bucket count that .NET's Dictionary has after `count` entries were added one by one
// to a new dictionary: 0 while empty, then 3, growing to the next table prime at least twice the
// old size whenever an entry would not fit (3, 7, 17, 37, 89, ...). Counts beyond what a
// dictionary can hold get its largest size.
std::int32_t DictionaryHashSize(std::size_t count);

}  // namespace nrbf
