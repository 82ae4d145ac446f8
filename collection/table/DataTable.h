#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "collection/table/ColumnType.h"
#include "collection/table/DataRow.h"
#include "collection/table/TableCell.h"

// An in-memory table of named, typed columns and rows of cells, with filtered and sorted
// selection (see TableFilter and TableSort for the two small languages). Every access is
// checked: a bad position or name throws std::out_of_range, a value of the wrong kind
// std::invalid_argument.
class DataTable final {
public:
    using Cell = TableCell;
    using Empty = EmptyCell;

    // True if a column of exactly this name exists.
    bool HasColumn(std::string_view name) const;

    // Appends a Text column with empty cells in every row and returns its position; throws
    // std::invalid_argument if a column of that name exists already.
    std::size_t AddColumn(std::string name);

    // Sets the type of the column at `column`. The same type changes nothing; another type is
    // taken only while every cell of the column is empty, else std::invalid_argument is thrown.
    void SetColumnType(std::size_t column, ColumnType type);

    // Sets the type of the column named `name`, as the positional overload does.
    void SetColumnType(std::string_view name, ColumnType type);

    // Returns the type of the column at `column`.
    ColumnType GetColumnType(std::size_t column) const;

    // Returns the number of columns.
    std::size_t ColumnCount() const { return columns.size(); }

    // Returns the name of the column at `column`.
    const std::string& ColumnName(std::size_t column) const;

    // Returns the position of the column named `name`; throws std::out_of_range if there is none.
    std::size_t ColumnIndex(std::string_view name) const;

    // Returns the number of rows.
    std::size_t RowCount() const { return rowCount; }

    // Appends a row whose cells are all empty and returns a handle to it.
    DataRow NewRow();

    // Returns a handle to the row at `row`.
    DataRow Row(std::size_t row);

    // Returns the cell at row `row` and column `column`.
    const Cell& Get(std::size_t row, std::size_t column) const;

    // Writes `value` into the cell at row `row` and column `column`. The value must be of the
    // column's type, or Empty to clear the cell; a reference to no object is stored as Empty.
    void Set(std::size_t row, std::size_t column, Cell value);

    // Returns the object in the cell at row `row` and column `column` as a T (see ::GetObject).
    template <class T>
    std::shared_ptr<const T> GetObject(std::size_t row, std::size_t column) const {
        return ::GetObject<T>(Get(row, column));
    }

    // Returns the rows for which `filter` holds, in table order; throws TableFilterError for a
    // filter that cannot be read.
    std::vector<DataRow> Select(std::string_view filter);

    // Returns the rows for which `filter` holds, ordered by `sort`; throws TableFilterError for a
    // filter or sort that cannot be read.
    std::vector<DataRow> Select(std::string_view filter, std::string_view sort);

private:
    struct Column {
        std::string name;
        ColumnType type = ColumnType::Text;
        std::vector<Cell> cells;
    };

    std::vector<Column> columns;
    std::size_t rowCount = 0;

    const Column& ColumnAt(std::size_t column) const;
    Column& ColumnAt(std::size_t column);
    void CheckRow(std::size_t row) const;
};
