/*
 * Exercises DAL's reads, random picks and row marks against the static table that DataFeed fills.
 * The fixture resets that table and generates it twice, so each toy number occurs in two rows and
 * results are compared by row position. Filters go in as text, and those outside the small filter
 * language must throw. Some tests also copy the engine's random source first, to show that a call
 * took no draw from it.
 */
#include "collection/DAL.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "collection/DataFeed.h"
#include "collection/table/TableFilterError.h"
#include "tests/support/TestEngine.h"

using platform::Random;
using platform::Sprite;
using platform::SpriteRef;

namespace {

std::vector<SpriteRef> Toys(int count) {
    std::vector<SpriteRef> toys;
    for (int i = 0; i < count; ++i) {
        toys.push_back(Sprite::Create(nullptr, {0, 0, 100, 100}));
    }
    return toys;
}

// Toy numbers repeat, so only the position tells the two rows of a toy apart: toy 1 is in rows 0
// and 8.
std::vector<std::size_t> Positions(const std::vector<DataRow>& rows) {
    std::vector<std::size_t> positions;
    for (const DataRow& row : rows) {
        positions.push_back(row.Index());
    }
    return positions;
}

// The toy table after two visits of the loading scene: rows 0..7 and 8..15 hold toys 1..8.
class DALTest : public ::testing::Test {
protected:
    // The table is static and DataGen appends, so rows left by an earlier test would shift the
    // positions expected below.
    void SetUp() override {
        DataFeed::ResetForTests();
        DataFeed::DataGen(Toys(8));
        DataFeed::DataGen(Toys(8));
    }
    void TearDown() override { DataFeed::ResetForTests(); }

    // True if no draw was taken from the engine's random source since `before` was copied.
    bool NothingDrawnSince(Random before) {
        // The left draw comes from the copy, the right one from the engine itself, so the check
        // advances the engine's source and works once per copy. Differing states would agree by
        // chance only about once in a billion.
        return before.Range(0, 1 << 30) == engine->Rng().Range(0, 1 << 30);
    }

    TestEngine engine;
};

TEST_F(DALTest, SortedReadGivesToyNumbersAscendingWithEqualNumbersInTableOrder) {
    EXPECT_EQ(DAL::getData_ssr("1=1"),
              (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6",
                                        "7", "7", "8", "8"}));
    // Toy 7 is in rows 6 and 14, toy 8 in rows 7 and 15. Sorting by number puts 14 before 7; plain
    // table order would give 6, 7, 14, 15.
    EXPECT_EQ(Positions(DAL::getSortedResults("TOY_NO >= 7")),
              (std::vector<std::size_t>{6, 14, 7, 15}));
    EXPECT_EQ(DAL::getData_ssr("TOY_NO > 2 AND TOY_NO <= 3"), (std::vector<std::string>{"3", "3"}));
    EXPECT_TRUE(DAL::getData_ssr("TOY_NO = 9").empty());
}

TEST_F(DALTest, FilterTextsOutsideTheLanguageAreClearErrors) {
    // Each text fails in its own way: an unknown column, a quoted text against a number, a second
    // statement, an OR, and a comparison on the sprite column.
    for (const char* filter : {"TOY_NAME = 1", "TOY_NO = 'one'", "1=1; DROP TABLE toys",
                               "TOY_NO = 1 OR 1=1", "TOY_SPRITE = 1"}) {
        EXPECT_THROW(DAL::getData_ssr(filter), TableFilterError) << filter;
        EXPECT_THROW(DAL::getFixedRandomRows(filter, 1), TableFilterError) << filter;
        EXPECT_THROW(DAL::getSingleDataRow(filter), TableFilterError) << filter;
    }
}

struct EnoughRowsCase {
    std::string filter;
    std::int32_t count;
    std::vector<std::size_t> rows;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as the struct.
void PrintTo(const EnoughRowsCase& c, std::ostream* out) {
    *out << "\"" << c.filter << "\" count " << c.count;
}

class FixedRandomRowsWithoutDrawing : public DALTest,
                                      public ::testing::WithParamInterface<EnoughRowsCase> {};

TEST_P(FixedRandomRowsWithoutDrawing, ReturnsTheMatchingRowsInTableOrder) {
    const Random before = engine->Rng();
    EXPECT_EQ(Positions(DAL::getFixedRandomRows(GetParam().filter, GetParam().count)),
              GetParam().rows);
    EXPECT_TRUE(NothingDrawnSince(before));
}

// A count above the matches gives just the matches, with no repeats to fill it up: 5 for toy 2
// still gives rows 1 and 9. Counts of 0 and -1 give no rows, even when all 16 match.
INSTANTIATE_TEST_SUITE_P(CountsAtOrAboveTheMatches, FixedRandomRowsWithoutDrawing,
                         ::testing::Values(EnoughRowsCase{"TOY_NO = 2", 2, {1, 9}},
                                           EnoughRowsCase{"TOY_NO = 2", 5, {1, 9}},
                                           EnoughRowsCase{"TOY_NO >= 7", 4, {6, 7, 14, 15}},
                                           EnoughRowsCase{"TOY_NO = 9", 0, {}},
                                           EnoughRowsCase{"TOY_NO = 9", 3, {}},
                                           EnoughRowsCase{"1=1", 0, {}},
                                           EnoughRowsCase{"1=1", -1, {}}));

TEST_F(DALTest, FixedRandomRowsBelowTheMatchesAreThatManyDistinctMatchingRows) {
    // Toy 4 takes rows 3 and 11 out of 16. A count of 13 is the largest that still forces a
    // choice, leaving out a single row.
    for (const std::int32_t count : {1, 3, 13}) {  // 14 rows match
        const auto rows = DAL::getFixedRandomRows("TOY_NO <> 4", count);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(count));
        std::set<std::size_t> distinct;
        for (const DataRow& row : rows) {
            EXPECT_NE(row.Get(0), DataTable::Cell(4));
            distinct.insert(row.Index());
        }
        EXPECT_EQ(distinct.size(), rows.size()) << "count " << count;
    }
}

// A pick that always took the first rows, or never the last, would miss some positions.
TEST_F(DALTest, RandomPicksReachEveryMatchingRow) {
    std::set<std::size_t> fixedPicks;
    std::set<std::size_t> singlePicks;
    // With even picks, a given row escapes 400 single draws with chance (15/16)^400, far below one
    // in a billion, so a failure here is not bad luck.
    for (int i = 0; i < 400; ++i) {
        for (const DataRow& row : DAL::getFixedRandomRows("1=1", 2)) {
            fixedPicks.insert(row.Index());
        }
        singlePicks.insert(DAL::getSingleDataRow("1=1")->Index());
    }
    EXPECT_EQ(fixedPicks.size(), 16u);
    EXPECT_EQ(singlePicks.size(), 16u);
}

TEST_F(DALTest, SingleRowIsAMatchingRowOrNoneWithoutDrawing) {
    const Random before = engine->Rng();
    EXPECT_FALSE(DAL::getSingleDataRow("TOY_NO > 8").has_value());
    EXPECT_TRUE(NothingDrawnSince(before));

    // One pick could be right by luck, so it is repeated. Toy 5 is in row 4 and, eight rows on, in
    // row 12.
    for (int i = 0; i < 20; ++i) {
        const auto row = DAL::getSingleDataRow("TOY_NO = 5");
        ASSERT_TRUE(row.has_value());
        EXPECT_TRUE(row->Index() == 4 || row->Index() == 12) << row->Index();
    }
}

TEST_F(DALTest, MarkingTheToyTableIsAnIndexErrorBecauseItHasNoMarkColumn) {
    DataRow row = DataFeed::data_table.Row(0);
    EXPECT_THROW(DAL::MakTheRow(row), std::out_of_range);
    EXPECT_THROW(DAL::ResetMarkedRows("1=1"), std::out_of_range);
    // No row matches this filter, yet it must throw too: the missing column is an error in itself,
    // not only once a row is to be changed.
    EXPECT_THROW(DAL::ResetMarkedRows("TOY_NO = 9"), std::out_of_range);

    EXPECT_FALSE(engine->Guard("mark", [&] { DAL::MakTheRow(row); }));
    const auto lines = engine->GetRecorder().Texts("log", "text");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no mark column at position 3"), std::string::npos) << lines[0];
    EXPECT_EQ(DataFeed::data_table.ColumnCount(), 2u);
}

TEST_F(DALTest, MarksLiveInABooleanColumnAtPositionThree) {
    DataTable& table = DataFeed::data_table;
    // Positions count from 0 and the toy table fills 0 and 1, so NOTE is needed at 2 to bring
    // MARKED to 3.
    table.AddColumn("NOTE");
    table.AddColumn("MARKED");
    EXPECT_THROW(DAL::MakTheRow(table.Row(0)), std::invalid_argument);  // still a Text column
    table.SetColumnType("MARKED", ColumnType::Boolean);

    for (const DataRow& row : DAL::getSortedResults("TOY_NO <= 2")) {
        DAL::MakTheRow(row);
    }
    EXPECT_EQ(Positions(table.Select("MARKED = TRUE")), (std::vector<std::size_t>{0, 1, 8, 9}));

    DAL::ResetMarkedRows("TOY_NO = 1");
    EXPECT_EQ(Positions(table.Select("MARKED = TRUE")), (std::vector<std::size_t>{1, 9}));
    // Only the two reset rows match. The twelve rows that were never marked hold neither TRUE nor
    // FALSE.
    EXPECT_EQ(Positions(table.Select("MARKED = FALSE")), (std::vector<std::size_t>{0, 8}));
}

}  // namespace
