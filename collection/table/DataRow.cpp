/*
 * Forwards the cell reads and writes of a row handle to its table, turning a column name into a
 * position first, so the table does the checking.
 */
#include "collection/table/DataRow.h"

#include "collection/table/DataTable.h"

const TableCell& DataRow::Get(std::size_t column) const {
    return table->Get(index, column);
}

const TableCell& DataRow::Get(std::string_view column) const {
    return table->Get(index, table->ColumnIndex(column));
}

void DataRow::Set(std::size_t column, TableCell value) const {
    table->Set(index, column, std::move(value));
}

void DataRow::Set(std::string_view column, TableCell value) const {
    table->Set(index, table->ColumnIndex(column), std::move(value));
}
