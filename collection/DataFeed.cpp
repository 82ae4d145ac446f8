/*
 * Builds the toy table and checks it for empty cells. DataGen prepares the columns first, because
 * the rows are then filled by column position, and each further call appends its pictures after
 * the existing rows.
 */
#include "collection/DataFeed.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

#include "platform/core/Engine.h"

using platform::Engine;
using platform::Log;
using platform::SpriteRef;

namespace {

// The cast to unsigned char matters: toupper is undefined for negative char values.
std::string UpperCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

DataTable DataFeed::data_table;
const std::vector<std::string> DataFeed::Attributes = {"TOY_NO", "TOY_SPRITE"};

void DataFeed::DataGen(const std::vector<SpriteRef>& TOYS) {
    // Adding in list order puts "TOY_NO" at 0 and "TOY_SPRITE" at 1 in an empty table, the
    // positions written below.
    for (const std::string& name : Attributes) {
        if (!data_table.HasColumn(name)) {
            data_table.AddColumn(name);
        }
    }
    if (data_table.HasColumn("TOY_NO")) {
        data_table.SetColumnType("TOY_NO", ColumnType::Int32);
    }
    if (data_table.HasColumn("TOY_SPRITE")) {
        data_table.SetColumnType("TOY_SPRITE", ColumnType::Object);
    }
    // With 3 rows present, the first new picture goes to row 3 but gets toy number 1.
    const std::size_t start = data_table.RowCount();
    for (std::size_t i = 0; i < TOYS.size(); ++i) {
        data_table.NewRow();
        data_table.Set(start + i, 0, static_cast<std::int32_t>(i + 1));
        data_table.Set(start + i, 1, CellObject(TOYS[i]));
    }
}

void DataFeed::CheckForNullValues(int index) {
    Log& log = Engine::Current().GetLog();
    bool found = false;
    for (const DataRow& row : data_table.Select("1=1")) {
        // Tested per row, so a negative index on an empty table logs the "No Invalid Data" line
        // instead of throwing.
        if (index < 0) {
            throw std::out_of_range("column " + std::to_string(index) +
                                    " is out of range: column positions start at 0");
        }
        if (row.IsEmpty(static_cast<std::size_t>(index))) {
            log.Info("Null value on Index:  " + std::to_string(index) + ": " +
                     UpperCase(row.ToText(0)));
            found = true;
        }
    }
    if (!found) {
        log.Info("No Invalid Data Found On Index: " + std::to_string(index));
    }
}

void DataFeed::ResetForTests() {
    data_table = DataTable();
}
