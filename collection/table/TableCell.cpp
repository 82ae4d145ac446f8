/*
 * Gives table cells their kind, text form and order. The position of the held alternative in the
 * variant yields the column type and decides how a value is printed or compared. Doubles go
 * through helpers of their own, because NaN would break a consistent order.
 */
#include "collection/table/TableCell.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

// Each value alternative sits one place after EmptyCell, in ColumnType's order.
template <ColumnType type, class T>
constexpr bool kSitsAt =
    std::is_same_v<std::variant_alternative_t<1 + static_cast<std::size_t>(type), TableCell>, T>;
// KindOf casts a variant index straight to a ColumnType, so reordering either list alone must stop
// the build.
static_assert(kSitsAt<ColumnType::Text, std::string> && kSitsAt<ColumnType::Int32, std::int32_t> &&
              kSitsAt<ColumnType::Boolean, bool> && kSitsAt<ColumnType::Double, double> &&
              kSitsAt<ColumnType::Object, CellObject>);

std::string DoubleText(double value) {
    char buffer[64];
    // std::to_chars writes the shortest digits that read back as the same double, whatever the
    // locale, so 0.1 gives "0.1". That form fits well within 64 characters, so the error code is
    // not tested.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// NaN has no place among the numbers; putting it after all of them keeps the order total.
std::weak_ordering CompareDoubles(double a, double b) {
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan) {
        if (aNan == bNan) {
            return std::weak_ordering::equivalent;
        }
        return aNan ? std::weak_ordering::greater : std::weak_ordering::less;
    }
    if (a < b) {
        return std::weak_ordering::less;
    }
    if (b < a) {
        return std::weak_ordering::greater;
    }
    // Neither is less, so they count as equal; -0.0 and 0.0 also end here.
    return std::weak_ordering::equivalent;
}

}  // namespace

ColumnType KindOf(const TableCell& cell) {
    if (IsEmpty(cell)) {
        throw std::invalid_argument("an empty cell has no value kind");
    }
    // A std::int32_t sits at index 2, which gives 1, the value of ColumnType::Int32.
    return static_cast<ColumnType>(cell.index() - 1);
}

std::string ToText(const TableCell& cell) {
    struct Visitor {
        std::string operator()(EmptyCell) const { return ""; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int32_t number) const { return std::to_string(number); }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(double number) const { return DoubleText(number); }
        std::string operator()(const CellObject&) const { return "(object)"; }
    };
    return std::visit(Visitor{}, cell);
}

std::weak_ordering CompareCells(const TableCell& a, const TableCell& b) {
    if (a.index() != b.index()) {
        return a.index() <=> b.index();
    }
    return std::visit(
        [&b](const auto& x) -> std::weak_ordering {
            using Value = std::decay_t<decltype(x)>;
            const Value& y = std::get<Value>(b);
            // On doubles, <=> yields a std::partial_ordering, which does not convert to the return
            // type.
            if constexpr (std::is_same_v<Value, double>) {
                return CompareDoubles(x, y);
            } else {
                return x <=> y;
            }
        },
        a);
}
