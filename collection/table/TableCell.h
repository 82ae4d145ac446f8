#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "collection/table/CellObject.h"
#include "collection/table/ColumnType.h"

// The marker of a cell that holds no value; it equals no value of any column type.
struct EmptyCell {
    friend bool operator==(EmptyCell, EmptyCell) = default;
    friend auto operator<=>(EmptyCell, EmptyCell) = default;
};

// One cell of a table: empty, or a value of one of the column types, in ColumnType's order.
using TableCell = std::variant<EmptyCell, std::string, std::int32_t, bool, double, CellObject>;

// True if the cell holds the empty-cell marker.
inline bool IsEmpty(const TableCell& cell) {
    return std::holds_alternative<EmptyCell>(cell);
}

// Returns the column type of a cell's value; throws std::invalid_argument for an empty cell.
ColumnType KindOf(const TableCell& cell);

// Returns the cell's text form: the text itself, decimal digits for numbers, "True" or "False",
// "" for an empty cell and "(object)" for an object reference.
std::string ToText(const TableCell& cell);

// Orders two cells: empty before every value, values of one kind by their natural order (texts
// byte by byte, false before true, NaN after every other number), cells of different kinds by
// ColumnType. A total order, so sorting never meets an inconsistent comparison.
std::weak_ordering CompareCells(const TableCell& a, const TableCell& b);

// Returns the object a cell refers to as a T, null for an empty cell; throws
// std::invalid_argument if the cell holds another kind of value or an object of another type.
template <class T>
std::shared_ptr<const T> GetObject(const TableCell& cell) {
    if (IsEmpty(cell)) {
        return nullptr;
    }
    const CellObject* object = std::get_if<CellObject>(&cell);
    if (object == nullptr) {
        throw std::invalid_argument("the cell holds a value, not an object reference");
    }
    return object->Get<T>();
}
