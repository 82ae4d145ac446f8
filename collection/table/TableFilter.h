#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "collection/table/TableCell.h"

class DataTable;

// A filter text read against a table's columns, ready to test rows. The language:
//   filter := "" | term ("AND" term)* ; term := "1=1" | COLUMN OP literal ;
//   OP := = | <> | < | <= | > | >= ; literal := integer | decimal | 'text' | TRUE | FALSE
// Keywords in any letter case, column names exactly as the table has them, '' for a quote inside
// a text. A column is compared with a literal of its own kind (an integer also fits a Double
// column); Boolean columns take only = and <>, Object columns take none. An empty cell
// satisfies no comparison, "<>" included. An empty or blank filter holds for every row.
class TableFilter final {
public:
    // Reads `text` against `table`'s columns; throws TableFilterError if it is not a valid filter.
    TableFilter(const DataTable& table, std::string_view text);

    // True if the filter holds for the row at position `row` of `table`.
    bool Holds(const DataTable& table, std::size_t row) const;

private:
    enum class Operator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    struct Comparison {
        std::size_t column;
        Operator op;
        TableCell literal;
    };

    class Parser;

    std::vector<Comparison> comparisons;
};
