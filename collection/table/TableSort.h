#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class DataTable;

// A sort text read against a table's columns, ready to order rows. The language:
//   sort := "" | key ("," key)* ; key := COLUMN [ASC | DESC]
// ASC is the default; keywords in any letter case, column names exactly as the table has them.
// Empty cells are the smallest values: first in ascending order, last in descending order. Rows
// with equal keys keep their order. Object columns cannot be sorted. An empty sort keeps the order.
class TableSort final {
public:
    // Reads `text` against `table`'s columns; throws TableFilterError if it is not a valid sort.
    TableSort(const DataTable& table, std::string_view text);

    // Orders the row positions `rows` of `table` by the sort's keys, keeping ties in their order.
    void Apply(const DataTable& table, std::vector<std::size_t>& rows) const;

private:
    struct Key {
        std::size_t column;
        bool descending;
    };

    std::vector<Key> keys;
};
