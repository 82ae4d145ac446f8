/*
 * Stores a table column by column: a cell lives in its column's vector at the index of its row,
 * and one shared row count gives the length of those vectors. Adding a column fills it to that
 * count and adding a row extends the vectors together, so one row check serves whichever column is
 * used. Selection reads both texts, collects the matching row positions, sorts them and wraps them
 * in row handles.
 */
#include "collection/table/DataTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "collection/table/TableFilter.h"
#include "collection/table/TableSort.h"

namespace {

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

}  // namespace

bool DataTable::HasColumn(std::string_view name) const {
    return std::any_of(columns.begin(), columns.end(),
                       [name](const Column& column) { return column.name == name; });
}

std::size_t DataTable::AddColumn(std::string name) {
    // A second column of the same name would make every lookup by name ambiguous.
    if (HasColumn(name)) {
        throw std::invalid_argument("the table has a column " + Quoted(name) + " already");
    }
    // The cells start as EmptyCell, the variant's first alternative. With 3 rows and 2 columns,
    // the new column gets 3 empty cells and position 2.
    columns.push_back({std::move(name), ColumnType::Text, std::vector<Cell>(rowCount)});
    return columns.size() - 1;
}

void DataTable::SetColumnType(std::size_t column, ColumnType type) {
    Column& target = ColumnAt(column);
    if (target.type == type) {
        return;
    }
    // Stored values must keep matching the column's type, because filter literals are fitted to
    // that type and CompareCells orders cells of different kinds by kind, not by value.
    const bool holdsValues = std::any_of(target.cells.begin(), target.cells.end(),
                                         [](const Cell& cell) { return !IsEmpty(cell); });
    if (holdsValues) {
        throw std::invalid_argument(
            "column " + Quoted(target.name) + " holds " + std::string(ColumnTypeName(target.type)) +
            " values, so its type cannot become " + std::string(ColumnTypeName(type)));
    }
    target.type = type;
}

void DataTable::SetColumnType(std::string_view name, ColumnType type) {
    SetColumnType(ColumnIndex(name), type);
}

ColumnType DataTable::GetColumnType(std::size_t column) const {
    return ColumnAt(column).type;
}

const std::string& DataTable::ColumnName(std::size_t column) const {
    return ColumnAt(column).name;
}

std::size_t DataTable::ColumnIndex(std::string_view name) const {
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [name](const Column& column) { return column.name == name; });
    if (found == columns.end()) {
        throw std::out_of_range("the table has no column " + Quoted(name));
    }
    return static_cast<std::size_t>(found - columns.begin());
}

DataRow DataTable::NewRow() {
    // Growing the vectors may move their cells, so a reference obtained from Get must not be kept
    // across this call. Row handles hold a position and stay usable.
    for (Column& column : columns) {
        column.cells.emplace_back();
    }
    ++rowCount;
    return DataRow(*this, rowCount - 1);
}

DataRow DataTable::Row(std::size_t row) {
    CheckRow(row);
    return DataRow(*this, row);
}

const DataTable::Cell& DataTable::Get(std::size_t row, std::size_t column) const {
    const Column& source = ColumnAt(column);
    CheckRow(row);
    return source.cells[row];
}

void DataTable::Set(std::size_t row, std::size_t column, Cell value) {
    Column& target = ColumnAt(column);
    CheckRow(row);
    // A reference to no object carries nothing a reader could use, so it reads back as empty.
    if (const CellObject* object = std::get_if<CellObject>(&value);
        object != nullptr && !object->HasObject()) {
        value = Empty{};
    }
    // Empty is tested first because KindOf throws for it. Nothing is converted: a Double column
    // refuses the Int32 value 5. The cell is written only after the checks, so a refused write
    // leaves the old value.
    if (!IsEmpty(value) && KindOf(value) != target.type) {
        throw std::invalid_argument("column " + Quoted(target.name) + " holds " +
                                    std::string(ColumnTypeName(target.type)) + " values, not " +
                                    std::string(ColumnTypeName(KindOf(value))));
    }
    target.cells[row] = std::move(value);
}

std::vector<DataRow> DataTable::Select(std::string_view filter) {
    return Select(filter, "");
}

std::vector<DataRow> DataTable::Select(std::string_view filter, std::string_view sort) {
    // Both texts are read before any row is looked at, so a bad sort fails even with no rows.
    const TableFilter rowFilter(*this, filter);
    const TableSort rowSort(*this, sort);
    std::vector<std::size_t> positions;
    for (std::size_t row = 0; row < rowCount; ++row) {
        if (rowFilter.Holds(*this, row)) {
            positions.push_back(row);
        }
    }
    // Sorting comes after filtering, so it handles only the matches: if rows 0, 2 and 5 match, it
    // receives {0, 2, 5}.
    rowSort.Apply(*this, positions);
    std::vector<DataRow> rows;
    rows.reserve(positions.size());
    for (const std::size_t row : positions) {
        rows.emplace_back(*this, row);
    }
    return rows;
}

const DataTable::Column& DataTable::ColumnAt(std::size_t column) const {
    if (column >= columns.size()) {
        throw std::out_of_range("column " + std::to_string(column) + " is out of range: the " +
                                "table has " + std::to_string(columns.size()) + " columns");
    }
    return columns[column];
}

DataTable::Column& DataTable::ColumnAt(std::size_t column) {
    // std::as_const picks the const overload; without it this function would call itself
    // endlessly. Casting const away is sound because this overload runs only on a non-const table.
    return const_cast<Column&>(std::as_const(*this).ColumnAt(column));
}

void DataTable::CheckRow(std::size_t row) const {
    if (row >= rowCount) {
        throw std::out_of_range("row " + std::to_string(row) + " is out of range: the table has " +
                                std::to_string(rowCount) + " rows");
    }
}
