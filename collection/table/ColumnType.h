#pragma once

#include <string_view>

// The kind of value a table column holds. The order matches the value alternatives of TableCell.
enum class ColumnType { Text, Int32, Boolean, Double, Object };

// Returns the type's name as messages show it ("Text", "Int32", ...).
constexpr std::string_view ColumnTypeName(ColumnType type) {
    switch (type) {
        case ColumnType::Text:
            return "Text";
        case ColumnType::Int32:
            return "Int32";
        case ColumnType::Boolean:
            return "Boolean";
        case ColumnType::Double:
            return "Double";
        case ColumnType::Object:
            return "Object";
    }
    return "Unknown";
}
