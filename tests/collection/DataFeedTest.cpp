/*
 * Checks how DataFeed builds its static toy table from a list of sprites and how it reports empty
 * cells. DataGen creates the columns when needed and appends a row per sprite; CheckForNullValues
 * then scans one column and writes its findings to the log, which the tests read back through the
 * engine's recorder. The table outlives each test, so the fixture resets it before and after.
 */
#include "collection/DataFeed.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestEngine.h"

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

class DataFeedTest : public ::testing::Test {
protected:
    void SetUp() override { DataFeed::ResetForTests(); }
    void TearDown() override { DataFeed::ResetForTests(); }

    std::vector<std::string> LogLines() { return engine->GetRecorder().Texts("log", "text"); }

    TestEngine engine;
    // Bound once, before SetUp resets the table, so the tests rely on the reset keeping the same
    // table object.
    DataTable& table = DataFeed::data_table;
};

TEST_F(DataFeedTest, EmptyPictureListMakesTheTwoTypedColumnsAndNoRow) {
    EXPECT_EQ(DataFeed::Attributes, (std::vector<std::string>{"TOY_NO", "TOY_SPRITE"}));
    EXPECT_EQ(table.ColumnCount(), 0u);

    DataFeed::DataGen({});

    ASSERT_EQ(table.ColumnCount(), 2u);
    EXPECT_EQ(table.ColumnName(0), "TOY_NO");
    EXPECT_EQ(table.ColumnName(1), "TOY_SPRITE");
    EXPECT_EQ(table.GetColumnType(0), ColumnType::Int32);
    EXPECT_EQ(table.GetColumnType(1), ColumnType::Object);
    EXPECT_EQ(table.RowCount(), 0u);
}

TEST_F(DataFeedTest, EachCallAppendsOneRowPerPictureNumberedFromOneAgain) {
    const auto first = Toys(8);
    const auto second = Toys(8);
    DataFeed::DataGen(first);
    DataFeed::DataGen(second);

    ASSERT_EQ(table.ColumnCount(), 2u);
    ASSERT_EQ(table.RowCount(), 16u);
    for (std::size_t row = 0; row < 16; ++row) {
        // Numbers and sprites restart with the second call: row 9 holds number 9 % 8 + 1 = 2 and
        // the sprite second[1].
        const auto& pictures = row < 8 ? first : second;
        EXPECT_EQ(table.Get(row, 0), DataTable::Cell(static_cast<std::int32_t>(row % 8 + 1)))
            << "row " << row;
        EXPECT_EQ(table.GetObject<Sprite>(row, 1), pictures[row % 8]) << "row " << row;
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(DataFeedTest, CheckOnAnEmptyTableWritesOnlyThatNothingIsInvalid) {
    // The table has no columns yet, but with no rows to look at, column 1 is not an error.
    DataFeed::CheckForNullValues(1);
    DataFeed::DataGen({});
    DataFeed::CheckForNullValues(0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"No Invalid Data Found On Index: 1",
                                                    "No Invalid Data Found On Index: 0"}));
}

TEST_F(DataFeedTest, CheckReportsEachEmptyCellOfTheColumnByItsToyNumber) {
    auto toys = Toys(4);
    // Numbers are the list index plus one, so the gaps at 1 and 3 are reported as toys 2 and 4.
    toys[1] = nullptr;
    toys[3] = nullptr;
    DataFeed::DataGen(toys);

    DataFeed::CheckForNullValues(1);
    DataFeed::CheckForNullValues(0);

    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"Null value on Index:  1: 2", "Null value on Index:  1: 4",
                                        "No Invalid Data Found On Index: 0"}));
}

TEST_F(DataFeedTest, CheckNamesTheRowByColumnZeroInUpperCase) {
    table.AddColumn("NAME");
    table.AddColumn("PICTURE");
    // Column 1 is left unset, which counts as null. Only the ASCII letters of the name are raised;
    // the ü stays as it is.
    table.NewRow().Set(0, std::string("Duck-ü"));
    DataFeed::CheckForNullValues(1);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Null value on Index:  1: DUCK-ü"}));
}

TEST_F(DataFeedTest, CheckOfAColumnTheRowsLackIsAnIndexError) {
    DataFeed::DataGen(Toys(1));
    // Two columns make 2 the first index out of range. With a row present the check throws, unlike
    // on an empty table.
    EXPECT_THROW(DataFeed::CheckForNullValues(2), std::out_of_range);
    EXPECT_THROW(DataFeed::CheckForNullValues(-1), std::out_of_range);
    EXPECT_FALSE(engine->Guard("check", [] { DataFeed::CheckForNullValues(5); }));
    const auto lines = LogLines();
    // Guard turns the exception into false and one log line; the two throws caught above logged
    // nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("column 5 is out of range"), std::string::npos) << lines[0];
}

}  // namespace
