/*
 * Answers queries on the table held by DataFeed: the caller's filter goes to Select, and the rows
 * that come back are sorted, sampled or marked. Random picks use the current engine's generator,
 * so they need a running engine. Marks are written through the rows themselves, after a check of
 * the mark column.
 */
#include "collection/DAL.h"

#include <stdexcept>

#include "collection/DataFeed.h"
#include "platform/core/Engine.h"

using platform::Engine;
using platform::Random;

namespace {

constexpr std::size_t kMarkColumn = 3;

// Checked before any row is touched, so a table without marks fails whatever the filter selects.
void CheckMarkColumn(const DataTable& table) {
    // Position 3 is the fourth column, so a table of 3 columns fails here, before its type is
    // asked for.
    if (table.ColumnCount() <= kMarkColumn) {
        throw std::out_of_range("the table has no mark column at position 3: it has " +
                                std::to_string(table.ColumnCount()) + " columns");
    }
    if (table.GetColumnType(kMarkColumn) != ColumnType::Boolean) {
        throw std::invalid_argument("the mark column at position 3 holds " +
                                    std::string(ColumnTypeName(table.GetColumnType(kMarkColumn))) +
                                    " values, not Boolean");
    }
}

}  // namespace

std::vector<std::string> DAL::getData_ssr(std::string_view whereClause) {
    std::vector<std::string> numbers;
    for (const DataRow& row : getSortedResults(whereClause)) {
        numbers.push_back(row.ToText(0));
    }
    return numbers;
}

std::vector<DataRow> DAL::getSortedResults(std::string_view whereClause) {
    // The sort key is the first attribute, "TOY_NO".
    return DataFeed::data_table.Select(whereClause, DataFeed::Attributes.front());
}

std::vector<DataRow> DAL::getFixedRandomRows(std::string_view whereClause, std::int32_t noOfRows) {
    std::vector<DataRow> rows = DataFeed::data_table.Select(whereClause);
    // Tested before the cast below, which would turn -1 into a huge count and return every row.
    // The filter has already run, so an unreadable one throws even for a negative count.
    if (noOfRows < 0) {
        return {};
    }
    if (rows.size() <= static_cast<std::size_t>(noOfRows)) {
        return rows;
    }
    Random& random = Engine::Current().Rng();
    std::vector<DataRow> picked;
    picked.reserve(static_cast<std::size_t>(noOfRows));
    for (std::int32_t i = 0; i < noOfRows; ++i) {
        const int at = random.Range(0, static_cast<int>(rows.size()));
        picked.push_back(rows[static_cast<std::size_t>(at)]);
        // Removing the drawn row keeps the picks distinct: 2 out of 5 rows draws from positions 0
        // to 4, then 0 to 3.
        rows.erase(rows.begin() + at);
    }
    return picked;
}

std::optional<DataRow> DAL::getSingleDataRow(std::string_view whereClause) {
    const std::vector<DataRow> rows = DataFeed::data_table.Select(whereClause);
    // Leaves before the draw, which needs at least one row to choose from.
    if (rows.empty()) {
        return std::nullopt;
    }
    const int at = Engine::Current().Rng().Range(0, static_cast<int>(rows.size()));
    return rows[static_cast<std::size_t>(at)];
}

void DAL::MakTheRow(const DataRow& row) {
    CheckMarkColumn(row.Table());
    row.Set(kMarkColumn, true);
}

void DAL::ResetMarkedRows(std::string_view whereClause) {
    const std::vector<DataRow> rows = DataFeed::data_table.Select(whereClause);
    CheckMarkColumn(DataFeed::data_table);
    for (const DataRow& row : rows) {
        row.Set(kMarkColumn, false);
    }
}
