#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading and writing a .NET Dictionary<int, int> as one MS-NRBF message, the form of the
// collection's save file.
namespace nrbf {

// Dictionary entries in the dictionary's entry order.
using Int32Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Returns the entries of the Dictionary<int, int> that is the root object of the message, in
// the order of its "KeyValuePairs" array (none if that member is absent or null). Returns
// nothing for a damaged, truncated or incomplete message, another root type, a null or ill-typed
// pair, a duplicate key, a duplicate object id, an unresolved reference or a reference cycle.
// Reading stops at the message end: bytes after it are not part of the message. Never throws.
std::optional<Int32Pairs> ReadInt32Dictionary(std::span<const std::uint8_t> bytes) noexcept;

// Same as above; on failure also sets error to a short description of what was wrong.
std::optional<Int32Pairs> ReadInt32Dictionary(std::span<const std::uint8_t> bytes,
                                              std::string& error) noexcept;

// Returns the message .NET's BinaryFormatter writes for a Dictionary<int, int> that received
// these entries, in this order, one add each, starting empty. The keys must be distinct.
std::vector<std::uint8_t> WriteInt32Dictionary(const Int32Pairs& pairs);

// Returns the assembly-qualified type name of Dictionary<int, int> as the writer spells it.
std::string_view Int32DictionaryTypeName();

// Returns the type name of the dictionary's default comparer as the writer spells it.
std::string_view Int32ComparerTypeName();

// Returns the type name of KeyValuePair<int, int> as the writer spells it.
std::string_view Int32PairTypeName();

}  // namespace nrbf
