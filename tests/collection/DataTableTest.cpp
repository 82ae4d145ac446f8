/*
 * Pins down how a DataTable stores typed cells: columns are added, given a type and then filled,
 * either by position through the table or through the DataRow handles that NewRow, Row and Select
 * return. The order matters, since a column's type can change only while it holds no value.
 * Refusals come in two kinds: a value or type that does not fit throws std::invalid_argument,
 * while a bad position or unknown name throws std::out_of_range. The last cases fix the text form
 * of a cell.
 */
#include "collection/table/DataTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::string name;
};

// The loading scene's pattern, run on every visit: add the columns that are missing, then type
// them.
void AddToyColumns(DataTable& table) {
    for (const char* name : {"TOY_NO", "TOY_SPRITE"}) {
        // AddColumn throws for a name that is already taken, so a second run has to skip the
        // columns that exist.
        if (!table.HasColumn(name)) {
            table.AddColumn(name);
        }
    }
    table.SetColumnType("TOY_NO", ColumnType::Int32);
    table.SetColumnType("TOY_SPRITE", ColumnType::Object);
}

TEST(DataTableTest, RepeatedColumnSetUpKeepsColumnsTypesAndValues) {
    DataTable table;
    AddToyColumns(table);
    const auto picture = std::make_shared<const Picture>(Picture{"bear"});
    DataRow row = table.NewRow();
    row.Set(0, 1);
    row.Set(1, picture);

    // Both columns now hold a value. Setting the type a column already has must still be accepted,
    // although changing it to another type would throw.
    AddToyColumns(table);

    ASSERT_EQ(table.ColumnCount(), 2u);
    EXPECT_EQ(table.ColumnName(0), "TOY_NO");
    EXPECT_EQ(table.ColumnName(1), "TOY_SPRITE");
    EXPECT_EQ(table.ColumnIndex("TOY_SPRITE"), 1u);
    EXPECT_EQ(table.GetColumnType(0), ColumnType::Int32);
    EXPECT_EQ(table.GetColumnType(1), ColumnType::Object);
    EXPECT_EQ(table.Get(0, 0), DataTable::Cell(1));
    // Comparing shared pointers compares addresses, so this asks for the very object that was
    // stored, not an equal copy.
    EXPECT_EQ(table.GetObject<Picture>(0, 1), picture);
}

TEST(DataTableTest, NewColumnIsTextAndEmptyInEveryRowAndItsNameIsTakenOnce) {
    DataTable table;
    table.AddColumn("A");
    table.NewRow();
    table.NewRow();

    EXPECT_EQ(table.AddColumn("B"), 1u);
    EXPECT_EQ(table.GetColumnType(1), ColumnType::Text);
    // Both rows are older than column B, so adding a column has to extend the existing rows as
    // well.
    EXPECT_TRUE(IsEmpty(table.Get(0, 1)));
    EXPECT_TRUE(IsEmpty(table.Get(1, 1)));
    table.Set(1, 1, "text");
    EXPECT_EQ(table.Get(1, 1), DataTable::Cell("text"));

    EXPECT_THROW(table.AddColumn("A"), std::invalid_argument);
    EXPECT_EQ(table.ColumnCount(), 2u);
}

TEST(DataTableTest, TypeChangesOnlyWhileTheColumnHoldsNoValue) {
    DataTable table;
    table.AddColumn("N");
    table.NewRow();
    table.NewRow();
    table.SetColumnType("N", ColumnType::Int32);
    table.Set(1, 0, 7);

    EXPECT_THROW(table.SetColumnType(0, ColumnType::Text), std::invalid_argument);
    // A refused change must leave both the type and the stored value as they were.
    EXPECT_EQ(table.GetColumnType(0), ColumnType::Int32);
    EXPECT_EQ(table.Get(1, 0), DataTable::Cell(7));

    // Row 1 held the column's only value. Clearing it leaves the column without values, and its
    // type may change again.
    table.Set(1, 0, DataTable::Empty{});
    table.SetColumnType(0, ColumnType::Double);
    EXPECT_EQ(table.GetColumnType(0), ColumnType::Double);
}

// One column of each type, in ColumnType's order, and one sample value of each type to match.
class TypedColumnsTest : public ::testing::Test {
protected:
    TypedColumnsTest() {
        const ColumnType types[] = {ColumnType::Text, ColumnType::Int32, ColumnType::Boolean,
                                    ColumnType::Double, ColumnType::Object};
        for (const ColumnType type : types) {
            // Each column is named after its type, so the traces below say which type failed.
            table.SetColumnType(table.AddColumn(std::string(ColumnTypeName(type))), type);
        }
        table.NewRow();
    }

    DataTable table;
    // samples[i] fits column i and no other column; the tests rely on this shared index, so a new
    // type needs its entry at the same place in both lists.
    const std::vector<DataTable::Cell> samples = {
        std::string("toy"), std::int32_t{3}, true, 2.5,
        CellObject(std::make_shared<const Picture>(Picture{"duck"}))};
};

TEST_F(TypedColumnsTest, NeverWrittenCellIsEmptyAndDistinctFromEveryValue) {
    // The values easiest to mistake for an empty cell. An empty string has the same text form as
    // an empty cell, yet the two must not compare equal.
    const std::vector<DataTable::Cell> lookalikes = {std::string(), 0, false, 0.0};
    for (std::size_t column = 0; column < table.ColumnCount(); ++column) {
        SCOPED_TRACE(table.ColumnName(column));
        const DataTable::Cell& cell = table.Get(0, column);
        EXPECT_TRUE(IsEmpty(cell));
        EXPECT_EQ(ToText(cell), "");
        for (const DataTable::Cell& value : lookalikes) {
            EXPECT_NE(cell, value);
        }
        EXPECT_NE(cell, samples[column]);
    }
}

// Tries each of the five samples in each of the five columns: five writes must succeed and twenty
// must throw.
TEST_F(TypedColumnsTest, WritesOnlyValuesOfTheColumnsType) {
    for (std::size_t column = 0; column < table.ColumnCount(); ++column) {
        for (std::size_t value = 0; value < samples.size(); ++value) {
            SCOPED_TRACE(table.ColumnName(column) + " <- " + ToText(samples[value]));
            if (value == column) {
                table.Set(0, column, samples[value]);
            } else {
                EXPECT_THROW(table.Set(0, column, samples[value]), std::invalid_argument);
            }
        }
        // For the Text column the good write comes first and four refused ones follow, so this
        // also shows that a refused write leaves the old value in place.
        EXPECT_EQ(table.Get(0, column), samples[column]);
        table.Set(0, column, DataTable::Empty{});
        EXPECT_TRUE(IsEmpty(table.Get(0, column)));
    }
}

TEST_F(TypedColumnsTest, ObjectsReadBackOnlyAsTheTypeTheyWereMadeFrom) {
    // Made from a non-const Picture here and from a const one in the tests above; both are read
    // back with GetObject<Picture>.
    const auto picture = std::make_shared<Picture>(Picture{"cat"});
    DataRow row = table.Row(0);
    // An empty cell gives a null pointer, whereas a cell holding another kind of value throws, as
    // the checks below show.
    EXPECT_EQ(row.GetObject<Picture>(4), nullptr);

    row.Set(4, picture);
    EXPECT_EQ(row.GetObject<Picture>(4), picture);
    EXPECT_THROW(row.GetObject<std::string>(4), std::invalid_argument);
    row.Set(0, "toy");
    EXPECT_THROW(row.GetObject<Picture>(0), std::invalid_argument);

    // A missing picture reads back as an empty cell, which the null-value report can find.
    row.Set(4, std::shared_ptr<Picture>());
    EXPECT_TRUE(row.IsEmpty(4));
}

TEST(DataTableTest, OutOfRangePositionsAndUnknownNamesThrow) {
    DataTable table;
    EXPECT_THROW(table.Get(0, 0), std::out_of_range);
    table.AddColumn("A");
    // A column without rows still has no cell at 0, 0.
    EXPECT_THROW(table.Get(0, 0), std::out_of_range);
    DataRow row = table.NewRow();

    // With one row and one column, index 1 is the first invalid position in both directions, which
    // catches a bound that is off by one.
    EXPECT_THROW(table.Get(1, 0), std::out_of_range);
    EXPECT_THROW(table.Get(0, 1), std::out_of_range);
    EXPECT_THROW(table.Set(1, 0, "x"), std::out_of_range);
    EXPECT_THROW(table.Set(0, 1, "x"), std::out_of_range);
    EXPECT_THROW(table.Row(1), std::out_of_range);
    EXPECT_THROW(row.Get(1), std::out_of_range);
    EXPECT_THROW(table.ColumnName(1), std::out_of_range);
    EXPECT_THROW(table.GetColumnType(1), std::out_of_range);
    EXPECT_THROW(table.SetColumnType(1, ColumnType::Int32), std::out_of_range);
    EXPECT_THROW(table.ColumnIndex("B"), std::out_of_range);
    EXPECT_THROW(table.SetColumnType("B", ColumnType::Int32), std::out_of_range);
    EXPECT_THROW(row.Set("B", "x"), std::out_of_range);
}

TEST(DataTableTest, RowHandlesReadAndWriteTheirRow) {
    DataTable table;
    table.SetColumnType(table.AddColumn("TOY_NO"), ColumnType::Int32);
    table.SetColumnType(table.AddColumn("MARKED"), ColumnType::Boolean);
    for (std::int32_t number = 1; number <= 3; ++number) {
        DataRow row = table.NewRow();
        EXPECT_EQ(row.Index(), static_cast<std::size_t>(number - 1));
        row.Set("TOY_NO", number);
    }

    // Marking selected rows, as the query layer does, writes into the table.
    const std::vector<DataRow> selected = table.Select("TOY_NO >= 2");
    // Set can be called on a const handle because the write goes to the table, not to the handle.
    for (const DataRow& row : selected) {
        row.Set(1, true);
    }

    EXPECT_TRUE(IsEmpty(table.Get(0, 1)));
    EXPECT_EQ(table.Get(1, 1), DataTable::Cell(true));
    EXPECT_EQ(table.Get(2, 1), DataTable::Cell(true));
    ASSERT_EQ(selected.size(), 2u);
    // The selection holds table rows 1 and 2, so its second handle must equal one obtained
    // directly for row 2.
    EXPECT_EQ(selected[1], table.Row(2));
    EXPECT_EQ(&selected[1].Table(), &table);
    EXPECT_EQ(table.Row(2).ToText(0), "3");
}

struct TextCase {
    TableCell cell;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class CellTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CellTextTest, GivesTheCellsTextForm) {
    EXPECT_EQ(ToText(GetParam().cell), GetParam().text);
}

// The text form cannot be turned back into a cell: 2.0 gives "2" like an integer, and an empty
// cell and an empty string both give "".
INSTANTIATE_TEST_SUITE_P(Cells, CellTextTest,
                         ::testing::Values(TextCase{EmptyCell{}, ""},
                                           TextCase{std::string("Ant"), "Ant"},
                                           TextCase{std::string(), ""}, TextCase{42, "42"},
                                           TextCase{-7, "-7"}, TextCase{INT32_MIN, "-2147483648"},
                                           TextCase{true, "True"}, TextCase{false, "False"},
                                           TextCase{1.5, "1.5"}, TextCase{2.0, "2"}));

}  // namespace
