/*
 * Checks which rows DataTable::Select returns for a filter string and how it reports a filter it
 * cannot use. Each test builds its own toy table; the matching tests compare the positions of the
 * returned rows with an expected list, the failing ones compare the offset and text of a
 * TableFilterError. The expected values rest on the cells and column types set in MakeToys, so a
 * changed toy there means going through both case lists again.
 */
#include "collection/table/TableFilter.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "collection/table/DataTable.h"
#include "collection/table/TableFilterError.h"

namespace {

// Handlers for std::runtime_error depend on this base, so a change to it stops the build instead
// of a test run.
static_assert(std::is_base_of_v<std::runtime_error, TableFilterError>);

// Five toys with a column of each type; row 3 and row 4 have empty cells.
//   row  TOY_NO  NAME   SHINY  WEIGHT  SPRITE
//   0    3       bear   TRUE   1.5     picture
//   1    1       duck   FALSE  2.0
//   2    2       it's   TRUE   -0.5
//   3    1       Ant
//   4            cat    FALSE  10
DataTable MakeToys() {
    DataTable table;
    table.SetColumnType(table.AddColumn("TOY_NO"), ColumnType::Int32);
    // NAME keeps the type AddColumn gives it, which the failing case "NAME = 5" expects to be
    // Text.
    table.AddColumn("NAME");
    table.SetColumnType(table.AddColumn("SHINY"), ColumnType::Boolean);
    table.SetColumnType(table.AddColumn("WEIGHT"), ColumnType::Double);
    table.SetColumnType(table.AddColumn("SPRITE"), ColumnType::Object);
    // Each call appends one row, so the order of the calls below fixes the row positions used in
    // the case lists. Cells are set by column position, which ties this lambda to the order of the
    // AddColumn calls.
    const auto add = [&table](TableCell number, const char* name, TableCell shiny,
                              TableCell weight) {
        DataRow row = table.NewRow();
        row.Set(0, std::move(number));
        row.Set(1, name);
        row.Set(2, std::move(shiny));
        row.Set(3, std::move(weight));
    };
    add(3, "bear", true, 1.5);
    add(1, "duck", false, 2.0);
    add(2, "it's", true, -0.5);
    add(1, "Ant", EmptyCell{}, EmptyCell{});
    add(EmptyCell{}, "cat", false, 10.0);
    // Row 0, column 4: the one SPRITE cell that gets a value.
    table.Set(0, 4, std::make_shared<const std::string>("picture"));
    return table;
}

// Keeps the rows in the order Select gave them and does not sort, so a right set of rows in the
// wrong order still fails.
std::vector<std::size_t> Positions(const std::vector<DataRow>& rows) {
    std::vector<std::size_t> positions;
    for (const DataRow& row : rows) {
        positions.push_back(row.Index());
    }
    return positions;
}

TEST(TableFilterTest, OneEqualsOneHoldsForEveryRowInTableOrder) {
    DataTable table = MakeToys();
    EXPECT_EQ(Positions(table.Select("1=1")), (std::vector<std::size_t>{0, 1, 2, 3, 4}));

    // "1=1" names no column, so it must hold for rows that have no cells at all, while a table
    // without rows gives an empty result.
    DataTable noColumns;
    noColumns.NewRow();
    noColumns.NewRow();
    EXPECT_EQ(noColumns.Select("1=1").size(), 2u);
    EXPECT_TRUE(DataTable().Select("1=1").empty());
}

// An empty list in rows means a valid filter that matches nothing, such as "TOY_NO = 99", not an
// error.
struct FilterCase {
    const char* filter;
    std::vector<std::size_t> rows;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FilterCase. Failures then show the filter text rather than the raw bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << '"' << c.filter << '"';
}

class FilterMatchTest : public ::testing::TestWithParam<FilterCase> {
protected:
    DataTable table = MakeToys();
};

TEST_P(FilterMatchTest, SelectsTheMatchingRowsInTableOrder) {
    EXPECT_EQ(Positions(table.Select(GetParam().filter)), GetParam().rows);
}

// Text is compared by case: "NAME < 'b'" finds only Ant, because a capital A sorts before b and
// bear is longer than b. Keywords ignore case, as "and", "false" and "True" show. In the last case
// TOY_NO >= 1 leaves rows 0 to 3, SHINY = TRUE leaves 0 and 2, and their weights 1.5 and -0.5 are
// both below 2.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterMatchTest,
    ::testing::Values(FilterCase{"", {0, 1, 2, 3, 4}}, FilterCase{" \t ", {0, 1, 2, 3, 4}},
                      FilterCase{"1 = 1", {0, 1, 2, 3, 4}}, FilterCase{"TOY_NO = 1", {1, 3}},
                      FilterCase{"TOY_NO=1", {1, 3}}, FilterCase{"TOY_NO = 99", {}},
                      // An empty cell satisfies no comparison, not even <>.
                      FilterCase{"TOY_NO <> 1", {0, 2}}, FilterCase{"TOY_NO < 2", {1, 3}},
                      FilterCase{"TOY_NO <= 2", {1, 2, 3}}, FilterCase{"TOY_NO > 2", {0}},
                      FilterCase{"TOY_NO >= 2", {0, 2}}, FilterCase{"TOY_NO > -5", {0, 1, 2, 3}},
                      FilterCase{"NAME = 'duck'", {1}}, FilterCase{"NAME = 'it''s'", {2}},
                      FilterCase{"NAME < 'b'", {3}}, FilterCase{"NAME = 'DUCK'", {}},
                      FilterCase{"SHINY = TRUE", {0, 2}}, FilterCase{"SHINY = false", {1, 4}},
                      FilterCase{"SHINY <> True", {1, 4}}, FilterCase{"WEIGHT > 1", {0, 1, 4}},
                      FilterCase{"WEIGHT <= 1.5", {0, 2}}, FilterCase{"WEIGHT = -0.5", {2}},
                      FilterCase{"TOY_NO = 1 AND NAME = 'Ant'", {3}},
                      FilterCase{"1=1 AND TOY_NO = 2", {2}},
                      FilterCase{"TOY_NO >= 1 and SHINY = TRUE AND WEIGHT < 2", {0, 2}}));

// The offset counts characters from zero: in "TOY_NO 1" the 1 stands at 7. When the text ends too
// early, the offset equals its length, as with 8 for "TOY_NO =". The problem is a fragment of the
// message, not the whole of it.
struct BadFilter {
    const char* filter;
    std::size_t offset;
    const char* problem;
};

void PrintTo(const BadFilter& c, std::ostream* out) {
    *out << '"' << c.filter << '"';
}

class BadFilterTest : public ::testing::TestWithParam<BadFilter> {
protected:
    DataTable table = MakeToys();
};

TEST_P(BadFilterTest, ThrowsAnErrorThatQuotesTheFilterAndPointsAtTheProblem) {
    const BadFilter& bad = GetParam();
    try {
        table.Select(bad.filter);
        // Reached only when Select returns normally. FAIL records the failure and returns without
        // throwing, so the handler below does not see it.
        FAIL() << "no error for " << bad.filter;
    } catch (const TableFilterError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.Offset(), bad.offset) << message;
        EXPECT_NE(message.find("\"" + std::string(bad.filter) + "\""), std::string::npos)
            << message;
        EXPECT_NE(message.find(bad.problem), std::string::npos) << message;
        EXPECT_NE(message.find("at offset " + std::to_string(bad.offset)), std::string::npos)
            << message;
    }
}

// The offset names the part at fault: the column for SPRITE, the operator for "SHINY > TRUE", the
// value for "TOY_NO = 'one'". An unclosed text is reported at its opening quote, 7, not at the
// end. In "TOY_NO == 1" the first = at 7 is taken as the operator, so the second, at 8, is where a
// value was expected.
INSTANTIATE_TEST_SUITE_P(
    Filters, BadFilterTest,
    ::testing::Values(BadFilter{"TOY = 1", 0, "unknown column \"TOY\""},
                      BadFilter{"toy_no = 1", 0, "unknown column \"toy_no\""},
                      BadFilter{"= 1", 0, "expected a column name"},
                      BadFilter{"1=2", 0, "must be 1=1"},
                      BadFilter{"TOY_NO 1", 7, "expected a comparison operator"},
                      BadFilter{"TOY_NO == 1", 8, "expected a value"},
                      BadFilter{"TOY_NO =", 8, "found the end of the text"},
                      BadFilter{"NAME = duck", 7, "expected a value"},
                      BadFilter{"NAME = 'duck", 7, "no closing quote"},
                      BadFilter{"TOY_NO = -", 10, "expected a digit after '-'"},
                      BadFilter{"WEIGHT = 1.", 11, "after the decimal point"},
                      BadFilter{"TOY_NO = 'one'", 9, "holds Int32 values"},
                      BadFilter{"TOY_NO = 1.5", 9, "the decimal 1.5"},
                      BadFilter{"TOY_NO = 3000000000", 9, "outside the Int32 range"},
                      BadFilter{"NAME = 5", 7, "holds Text values"},
                      BadFilter{"SHINY > TRUE", 6, "only = and <>"},
                      BadFilter{"SPRITE = 1", 0, "Object"},
                      BadFilter{"TOY_NO = 1 OR TOY_NO = 2", 11, "expected AND"},
                      BadFilter{"TOY_NO = 1 junk", 11, "expected AND"},
                      BadFilter{"TOY_NO = 1 AND", 14, "expected a column name"}));

}  // namespace
