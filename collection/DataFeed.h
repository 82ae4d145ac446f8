#pragma once

#include <string>
#include <vector>

#include "collection/table/DataTable.h"
#include "platform/render/Sprite.h"

// The toy catalogue: one in-memory table for the whole run, one row per toy picture, keyed by
// toy number. The loading scene fills it on every visit; it is never saved.
class DataFeed final {
public:
    DataFeed() = delete;

    // The toy table: "TOY_NO" (Int32) at position 0 and "TOY_SPRITE" (a Sprite) at position 1
    // once DataGen has run; empty, without columns, before.
    static DataTable data_table;
    // The column names in column order; the first is the key of the sorted read.
    static const std::vector<std::string> Attributes;

    // Adds the columns that are missing, types them, and appends one row per picture with toy
    // numbers 1, 2, ... in list order after the rows already there.
    static void DataGen(const std::vector<platform::SpriteRef>& TOYS);

    // Writes one log line for each row whose cell at column position `index` is empty, or one
    // line saying there is none; throws std::out_of_range if rows exist and the table has no
    // column at `index`.
    static void CheckForNullValues(int index);

    // Empties the table (columns and rows), as at the start of the process.
    static void ResetForTests();
};
