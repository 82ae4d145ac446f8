/*
 * Checks the order in which Select returns rows for a sort string, and the error it throws for a
 * sort it cannot use. One fixture builds a seven-row table; each case passes a filter and a sort
 * to Select and compares the first-column letters, joined in result order, with an expected
 * string. Two further tests build their own tables, one with many equal keys and one with NaN and
 * an infinity, and look at row indexes instead.
 */
#include "collection/table/TableSort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "collection/table/DataTable.h"
#include "collection/table/TableFilterError.h"

namespace {

// Seven toys named by a letter; ties and empty cells in every sortable column.
//   LABEL  TOY_NO  SHINY  WEIGHT
//   a      3       TRUE   1.5
//   b      1       FALSE  2.25
//   c              TRUE
//   d      3       FALSE  -2
//   e      2              0.5
//   f      1       TRUE   1.5
//   g              FALSE  3
class DataTableSortTest : public ::testing::Test {
protected:
    DataTableSortTest() {
        table.AddColumn("LABEL");
        table.SetColumnType(table.AddColumn("TOY_NO"), ColumnType::Int32);
        table.SetColumnType(table.AddColumn("SHINY"), ColumnType::Boolean);
        table.SetColumnType(table.AddColumn("WEIGHT"), ColumnType::Double);
        // Add writes columns 0 to 3 only, so SPRITE stays empty in these rows. It gives the bad
        // sorts a column that exists but cannot be sorted.
        table.SetColumnType(table.AddColumn("SPRITE"), ColumnType::Object);
        const TableCell none = EmptyCell{};
        Add("a", 3, true, 1.5);
        Add("b", 1, false, 2.25);
        Add("c", none, true, none);
        Add("d", 3, false, -2.0);
        Add("e", 2, none, 0.5);
        Add("f", 1, true, 1.5);
        Add("g", none, false, 3.0);
    }

    void Add(const char* label, TableCell number, TableCell shiny, TableCell weight) {
        DataRow row = table.NewRow();
        row.Set(0, label);
        row.Set(1, std::move(number));
        row.Set(2, std::move(shiny));
        row.Set(3, std::move(weight));
    }

    // Joins column 0 in result order, so one string comparison checks both which rows came back
    // and their order. Single-letter labels keep the joined text unambiguous.
    std::string Labels(const std::vector<DataRow>& rows) const {
        std::string labels;
        for (const DataRow& row : rows) {
            labels += row.ToText(0);
        }
        return labels;
    }

    DataTable table;
};

struct SortCase {
    const char* filter;
    const char* sort;
    const char* labels;
};

void PrintTo(const SortCase& c, std::ostream* out) {
    *out << '"' << c.filter << "\" sorted by \"" << c.sort << '"';
}

class SortOrderTest : public DataTableSortTest, public ::testing::WithParamInterface<SortCase> {};

// With "TOY_NO DESC, LABEL DESC" the first key groups the rows as ad, e, bf, cg, and the second
// turns each tied group round, which gives daefbgc. A direction belongs to its own key: in "SHINY
// DESC,TOY_NO" the numbers still ascend, so c with its empty number leads the TRUE rows.
TEST_P(SortOrderTest, OrdersTheSelectedRows) {
    EXPECT_EQ(Labels(table.Select(GetParam().filter, GetParam().sort)), GetParam().labels);
}

// Empty cells come first ascending and last descending; ties always keep table order.
INSTANTIATE_TEST_SUITE_P(
    Sorts, SortOrderTest,
    ::testing::Values(
        SortCase{"1=1", "TOY_NO", "cgbfead"}, SortCase{"1=1", "TOY_NO ASC", "cgbfead"},
        SortCase{"1=1", "TOY_NO asc", "cgbfead"}, SortCase{"1=1", "TOY_NO DESC", "adebfcg"},
        SortCase{"1=1", "  TOY_NO\tdesc ", "adebfcg"}, SortCase{"1=1", "", "abcdefg"},
        SortCase{"1=1", "LABEL DESC", "gfedcba"}, SortCase{"1=1", "SHINY", "ebdgacf"},
        SortCase{"1=1", "WEIGHT", "cdeafbg"}, SortCase{"1=1", "TOY_NO DESC, LABEL DESC", "daefbgc"},
        SortCase{"1=1", "SHINY DESC,TOY_NO", "cfagbde"},
        SortCase{"TOY_NO >= 2", "TOY_NO DESC", "ade"}, SortCase{"TOY_NO = 99", "TOY_NO", ""}));

TEST(DataTableStableSortTest, EqualKeysKeepTableOrderInBothDirections) {
    DataTable table;
    table.SetColumnType(table.AddColumn("KEY"), ColumnType::Int32);
    for (std::int32_t i = 0; i < 200; ++i) {
        // The keys repeat as 0, 2, 4, 1, 3, so each value occurs in 40 rows spread over the table
        // and there are many ties to keep in order.
        table.NewRow().Set(0, i * 7 % 5);
    }
    for (const char* sort : {"KEY", "KEY DESC"}) {
        SCOPED_TRACE(sort);
        const std::vector<DataRow> rows = table.Select("1=1", sort);
        ASSERT_EQ(rows.size(), 200u);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const auto previous = std::get<std::int32_t>(rows[i - 1].Get(0));
            const auto current = std::get<std::int32_t>(rows[i].Get(0));
            // The comparison goes through std::string because comparing two character pointers
            // would compare addresses, not text.
            EXPECT_TRUE(sort == std::string("KEY") ? previous <= current : previous >= current);
            if (previous == current) {
                // Indexes must rise within equal keys in the descending pass too, so reversing the
                // ascending result would fail here.
                EXPECT_LT(rows[i - 1].Index(), rows[i].Index());
            }
        }
    }
}

// NaN has no natural place; sorting must still be consistent (and never undefined).
TEST(DataTableStableSortTest, NotANumberSortsAfterEveryNumber) {
    DataTable table;
    table.SetColumnType(table.AddColumn("WEIGHT"), ColumnType::Double);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const TableCell& weight :
         std::vector<TableCell>{nan, 1.0, EmptyCell{}, -infinity, nan, 0.0}) {
        table.NewRow().Set(0, weight);
    }
    std::vector<std::size_t> order;
    for (const DataRow& row : table.Select("", "WEIGHT")) {
        order.push_back(row.Index());
    }
    // Row 2 is the empty cell; then come minus infinity, 0.0 and 1.0 in rows 3, 5 and 1. The two
    // NaN rows, 0 and 4, keep their table order at the end.
    EXPECT_EQ(order, (std::vector<std::size_t>{2, 3, 5, 1, 0, 4}));
}

struct BadSort {
    const char* sort;
    // Zero-based position in the sort text: 12 is the second DESC of "TOY_NO DESC DESC", and 7 for
    // "TOY_NO," is the end of the text, where a name is missing.
    std::size_t offset;
    const char* problem;
};

void PrintTo(const BadSort& c, std::ostream* out) {
    *out << '"' << c.sort << '"';
}

class BadSortTest : public DataTableSortTest, public ::testing::WithParamInterface<BadSort> {};

// The filter matches no row: a bad sort must fail all the same.
TEST_P(BadSortTest, ThrowsAnErrorThatQuotesTheSortAndPointsAtTheProblem) {
    const BadSort& bad = GetParam();
    try {
        table.Select("TOY_NO = 99", bad.sort);
        // Reached only when Select does not throw; without this line such a case would pass
        // unchecked.
        FAIL() << "no error for " << bad.sort;
    } catch (const TableFilterError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.Offset(), bad.offset) << message;
        EXPECT_NE(message.find("sort \"" + std::string(bad.sort) + "\""), std::string::npos)
            << message;
        EXPECT_NE(message.find(bad.problem), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Sorts, BadSortTest,
                         ::testing::Values(BadSort{"NOPE", 0, "unknown column \"NOPE\""},
                                           BadSort{"toy_no", 0, "unknown column"},
                                           BadSort{", TOY_NO", 0, "expected a column name"},
                                           BadSort{"TOY_NO UP", 7, "expected ASC, DESC"},
                                           BadSort{"TOY_NO DESC DESC", 12, "expected ASC, DESC"},
                                           BadSort{"TOY_NO,", 7, "expected a column name"},
                                           BadSort{"SPRITE", 0, "cannot be sorted"}));

}  // namespace
