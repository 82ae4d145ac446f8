/*
 * Reads a sort text once, in the constructor, into column and direction keys, and later orders row
 * positions by them. Names become column indices while the text is read, so a bad text throws
 * before a row is touched. Apply uses just those indices, so its table must keep its columns in
 * the places they had at construction.
 */
#include "collection/table/TableSort.h"

#include <algorithm>
#include <string>

#include "collection/table/DataTable.h"
#include "collection/table/TableTextScanner.h"

TableSort::TableSort(const DataTable& table, std::string_view text) {
    TableTextScanner scanner("sort", text);
    scanner.SkipSpace();
    while (!scanner.AtEnd()) {
        // Kept before the name is read, as the scanner has moved on by the time the name is
        // refused: in "a, foo" an unknown foo is reported at offset 3, not 6.
        const std::size_t columnAt = scanner.Offset();
        const std::string_view name = scanner.ReadWord();
        if (name.empty()) {
            scanner.Fail("expected a column name, found " + scanner.Found());
        }
        if (!table.HasColumn(name)) {
            scanner.Fail("unknown column \"" + std::string(name) + "\"", columnAt);
        }
        const std::size_t column = table.ColumnIndex(name);
        if (table.GetColumnType(column) == ColumnType::Object) {
            scanner.Fail("column \"" + std::string(name) + "\" holds Object values, which " +
                             "cannot be sorted",
                         columnAt);
        }
        scanner.SkipSpace();
        const bool descending = scanner.AcceptKeyword("DESC");
        if (!descending) {
            scanner.AcceptKeyword("ASC");
        }
        keys.push_back({column, descending});
        scanner.SkipSpace();
        if (scanner.AtEnd()) {
            break;
        }
        if (!scanner.Accept(',')) {
            scanner.Fail("expected ASC, DESC, ',' or the end of the sort, found " +
                         scanner.Found());
        }
        scanner.SkipSpace();
        // Going back to the loop at the end would accept a trailing comma as a finished sort.
        if (scanner.AtEnd()) {
            scanner.Fail("expected a column name after ',', found " + scanner.Found());
        }
    }
}

void TableSort::Apply(const DataTable& table, std::vector<std::size_t>& rows) const {
    if (keys.empty()) {
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        for (const Key& key : keys) {
            const std::weak_ordering order =
                CompareCells(table.Get(a, key.column), table.Get(b, key.column));
            if (order != 0) {
                // Descending turns the test round instead of reversing the rows, so ties still
                // keep their order.
                return key.descending ? order > 0 : order < 0;
            }
        }
        return false;
    });
}
