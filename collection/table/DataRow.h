#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "collection/table/TableCell.h"

class DataTable;

// A handle to one row of a table: the table and the row's position. Like a pointer, it is cheap
// to copy, writes through even when const, and is valid as long as its table lives (rows are
// never removed).
class DataRow final {
public:
    // Makes a handle to the row at `position` of `owner`.
    DataRow(DataTable& owner, std::size_t position) : table(&owner), index(position) {}

    // Returns the table the row belongs to.
    DataTable& Table() const { return *table; }

    // Returns the row's position in its table.
    std::size_t Index() const { return index; }

    // Returns the cell at column position `column`; throws std::out_of_range past the last column.
    const TableCell& Get(std::size_t column) const;

    // Returns the cell in the column named `column`; throws std::out_of_range for an unknown name.
    const TableCell& Get(std::string_view column) const;

    // Writes `value` into the cell at column position `column`, checked as DataTable::Set checks.
    void Set(std::size_t column, TableCell value) const;

    // Writes `value` into the cell in the column named `column`, checked as DataTable::Set checks.
    void Set(std::string_view column, TableCell value) const;

    // True if the cell at column position `column` holds the empty-cell marker.
    bool IsEmpty(std::size_t column) const { return ::IsEmpty(Get(column)); }

    // Returns the text form of the cell at column position `column`.
    std::string ToText(std::size_t column) const { return ::ToText(Get(column)); }

    // Returns the object in the cell at column position `column` as a T (see ::GetObject).
    template <class T>
    std::shared_ptr<const T> GetObject(std::size_t column) const {
        return ::GetObject<T>(Get(column));
    }

    // Two handles are equal when they name the same row of the same table.
    friend bool operator==(const DataRow&, const DataRow&) = default;

private:
    DataTable* table;
    std::size_t index;
};
