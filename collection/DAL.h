#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collection/table/DataRow.h"

// Reads of the toy table: filtered and sorted selections, random picks and row marks. Filters
// and sorts are those of DataTable::Select; a text it cannot read throws TableFilterError.
//
// The marks live in a Boolean column at position 3, which the toy table as DataFeed fills it
// does not have: marking throws std::out_of_range until a caller adds columns up to one.
class DAL final {
public:
    DAL() = delete;

    // Returns the toy number, in decimal, of each row the filter selects, by toy number.
    static std::vector<std::string> getData_ssr(std::string_view whereClause);

    // Returns the rows the filter selects, ordered by toy number; equal numbers keep table order.
    static std::vector<DataRow> getSortedResults(std::string_view whereClause);

    // Returns every selected row in table order when there are at most `noOfRows` of them, else
    // `noOfRows` distinct rows drawn at random, in drawing order. A count below 0 returns none.
    static std::vector<DataRow> getFixedRandomRows(std::string_view whereClause,
                                                   std::int32_t noOfRows);

    // Returns one of the selected rows at random, or none when the filter selects no row.
    static std::optional<DataRow> getSingleDataRow(std::string_view whereClause);

    // Sets the row's mark to true.
    static void MakTheRow(const DataRow& row);

    // Sets the mark of every row the filter selects to false.
    static void ResetMarkedRows(std::string_view whereClause);
};
