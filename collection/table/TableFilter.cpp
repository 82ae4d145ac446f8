/*
 * Turns a filter text into a list of column, operator and literal comparisons, then tests rows
 * against that list. The parser does the name lookups and type checks while reading, and converts
 * each literal to the kind its column holds, so testing a row needs only a cell read and
 * CompareCells per comparison. Terms are joined by AND alone, which is why a flat list is enough.
 * Column positions are fixed at construction, so rows must be tested against the table the filter
 * was read for.
 */
#include "collection/table/TableFilter.h"

#include <charconv>
#include <string>

#include "collection/table/DataTable.h"
#include "collection/table/TableTextScanner.h"

// Reads one filter text into comparisons, failing at the first thing that does not fit.
class TableFilter::Parser final {
public:
    Parser(const DataTable& source, std::string_view text)
        : table(source), scanner("filter", text) {}

    std::vector<Comparison> Parse() {
        std::vector<Comparison> result;
        scanner.SkipSpace();
        // A blank text returns an empty list, which Holds treats as true for every row.
        if (scanner.AtEnd()) {
            return result;
        }
        while (true) {
            ReadTerm(result);
            scanner.SkipSpace();
            if (scanner.AtEnd()) {
                return result;
            }
            // Each pass reads one term and then needs either the end or AND. After AND the loop
            // goes back to ReadTerm, so a filter ending in AND fails there.
            if (!scanner.AcceptKeyword("AND")) {
                scanner.Fail("expected AND or the end of the filter, found " + scanner.Found());
            }
            scanner.SkipSpace();
        }
    }

private:
    // A literal as written, before it is fitted to the column it is compared with.
    enum class LiteralKind { Integer, Decimal, Text, Boolean };

    const DataTable& table;
    TableTextScanner scanner;

    void ReadTerm(std::vector<Comparison>& result) {
        // A leading digit is taken as the start of 1=1, so a column whose name begins with a digit
        // cannot be used in a filter.
        if (scanner.Peek() >= '0' && scanner.Peek() <= '9') {
            ReadAlwaysTrue();
            return;
        }
        // Kept before the word is read, so that a message about the column points at its start and
        // not past its end.
        const std::size_t columnAt = scanner.Offset();
        const std::string_view name = scanner.ReadWord();
        if (name.empty()) {
            scanner.Fail("expected a column name or 1=1, found " + scanner.Found());
        }
        if (!table.HasColumn(name)) {
            scanner.Fail("unknown column \"" + std::string(name) + "\"", columnAt);
        }
        const std::size_t column = table.ColumnIndex(name);
        const ColumnType type = table.GetColumnType(column);
        // Refusing Object here means Fit never has to build an Object literal.
        if (type == ColumnType::Object) {
            scanner.Fail("column \"" + std::string(name) + "\" holds Object values, which a " +
                             "filter cannot compare",
                         columnAt);
        }
        scanner.SkipSpace();
        const std::size_t opAt = scanner.Offset();
        const Operator op = ReadOperator();
        // CompareCells could order false before true, so this check alone keeps < and its
        // relatives away from Boolean columns.
        if (type == ColumnType::Boolean && op != Operator::Equal && op != Operator::NotEqual) {
            scanner.Fail("column \"" + std::string(name) + "\" holds Boolean values, which take " +
                             "only = and <>",
                         opAt);
        }
        scanner.SkipSpace();
        result.push_back({column, op, ReadLiteral(name, type)});
    }

    // "1=1", the term that holds for every row, so callers can build filters as "1=1 AND ...".
    void ReadAlwaysTrue() {
        const std::size_t at = scanner.Offset();
        // The digits are compared as text, so "1 = 1" passes while "01=1" and "2=2" fail. Nothing
        // is added to the comparison list, since a term that holds for every row cannot change the
        // result.
        const bool one = scanner.ReadDigits() == "1";
        scanner.SkipSpace();
        const bool equals = one && scanner.Accept('=');
        scanner.SkipSpace();
        if (!equals || scanner.ReadDigits() != "1") {
            scanner.Fail("a term that starts with a number must be 1=1", at);
        }
    }

    Operator ReadOperator() {
        if (scanner.Accept('=')) {
            return Operator::Equal;
        }
        // The two-character operators are tried before settling for the single character. For
        // "<=", '<' is taken, '>' does not match and '=' then gives LessOrEqual; returning Less at
        // once would leave '=' to be read as the literal.
        if (scanner.Accept('<')) {
            if (scanner.Accept('>')) {
                return Operator::NotEqual;
            }
            return scanner.Accept('=') ? Operator::LessOrEqual : Operator::Less;
        }
        if (scanner.Accept('>')) {
            return scanner.Accept('=') ? Operator::GreaterOrEqual : Operator::Greater;
        }
        // No return follows, so this function relies on Fail not coming back.
        scanner.Fail("expected a comparison operator (=, <>, <, <=, >, >=), found " +
                     scanner.Found());
    }

    // Reads a literal in two steps: its written form sets the kind and a normalised text, then Fit
    // checks that kind against the column and converts the text. The starting offset goes along so
    // that errors found in Fit still point at the literal.
    TableCell ReadLiteral(std::string_view column, ColumnType type) {
        const std::size_t at = scanner.Offset();
        LiteralKind kind{};
        std::string value;
        if (scanner.Accept('\'')) {
            kind = LiteralKind::Text;
            value = ReadTextBody(at);
        } else if (scanner.AcceptKeyword("TRUE")) {
            kind = LiteralKind::Boolean;
            // Whatever letter case the keyword had, Fit and Describe compare with exactly this
            // spelling.
            value = "True";
        } else if (scanner.AcceptKeyword("FALSE")) {
            kind = LiteralKind::Boolean;
            value = "False";
        } else if (scanner.Peek() == '-' || (scanner.Peek() >= '0' && scanner.Peek() <= '9')) {
            kind = ReadNumber(value);
        } else {
            scanner.Fail("expected a value ('text', a number, TRUE or FALSE), found " +
                         scanner.Found());
        }
        return Fit(column, type, kind, value, at);
    }

    // Reads up to the closing quote; a doubled quote stands for one quote.
    std::string ReadTextBody(std::size_t openingAt) {
        std::string body;
        while (true) {
            if (scanner.AtEnd()) {
                scanner.Fail("the text has no closing quote", openingAt);
            }
            const char c = scanner.Peek();
            scanner.Advance();
            // A quote ends the text unless another follows. In 'it''s' the quote after "it" is
            // followed by a second one, which Accept consumes, so one quote is appended and the
            // result is it's. The literal '' gives an empty text, which is a value and not an
            // empty cell.
            if (c == '\'') {
                if (!scanner.Accept('\'')) {
                    return body;
                }
            }
            body += c;
        }
    }

    // Collects the sign, digits and point as text and leaves the conversion to Fit. "-12.50" comes
    // back unchanged as Decimal and "7" as Integer. Exponents are not read: in "1e5" the number
    // ends after 1, and the rest then fails as a missing AND.
    LiteralKind ReadNumber(std::string& value) {
        if (scanner.Accept('-')) {
            value += '-';
        }
        const std::string_view whole = scanner.ReadDigits();
        // The caller enters only at '-' or a digit, so this can be empty only after a minus sign.
        if (whole.empty()) {
            scanner.Fail("expected a digit after '-', found " + scanner.Found());
        }
        value += whole;
        if (!scanner.Accept('.')) {
            return LiteralKind::Integer;
        }
        const std::string_view fraction = scanner.ReadDigits();
        if (fraction.empty()) {
            scanner.Fail("expected a digit after the decimal point, found " + scanner.Found());
        }
        value += '.';
        value += fraction;
        return LiteralKind::Decimal;
    }

    TableCell Fit(std::string_view column, ColumnType type, LiteralKind kind,
                  const std::string& value, std::size_t at) const {
        // The written form decides, not the numeric value: 5 fits a Double column, but 5.0 does
        // not fit an Int32 column.
        const bool fits = (type == ColumnType::Text && kind == LiteralKind::Text) ||
                          (type == ColumnType::Boolean && kind == LiteralKind::Boolean) ||
                          (type == ColumnType::Int32 && kind == LiteralKind::Integer) ||
                          (type == ColumnType::Double &&
                           (kind == LiteralKind::Integer || kind == LiteralKind::Decimal));
        if (!fits) {
            scanner.Fail("column \"" + std::string(column) + "\" holds " +
                             std::string(ColumnTypeName(type)) + " values and cannot be " +
                             "compared with " + Describe(kind, value),
                         at);
        }
        switch (type) {
            case ColumnType::Text:
                return value;
            case ColumnType::Boolean:
                return value == "True";
            case ColumnType::Int32: {
                std::int32_t number = 0;
                const auto result =
                    std::from_chars(value.data(), value.data() + value.size(), number);
                // ReadNumber has already ensured the form, so only the range can fail here:
                // 2147483647 is taken and 2147483648 is refused.
                if (result.ec != std::errc{}) {
                    scanner.Fail("the integer " + value + " is outside the Int32 range", at);
                }
                return number;
            }
            // Only Double gets this far. An integer literal such as 5 is stored as the double 5.0,
            // because an Int32 literal would differ in kind from the cells and CompareCells would
            // then order by kind.
            default: {
                // from_chars reads the C form whatever the process locale is.
                double number = 0;
                const auto result =
                    std::from_chars(value.data(), value.data() + value.size(), number);
                if (result.ec != std::errc{}) {
                    scanner.Fail("the number " + value + " is outside the Double range", at);
                }
                return number;
            }
        }
    }

    static std::string Describe(LiteralKind kind, const std::string& value) {
        switch (kind) {
            case LiteralKind::Integer:
                return "the integer " + value;
            case LiteralKind::Decimal:
                return "the decimal " + value;
            case LiteralKind::Text:
                return "a text";
            case LiteralKind::Boolean:
                return value == "True" ? "TRUE" : "FALSE";
        }
        return "a value";
    }
};

TableFilter::TableFilter(const DataTable& table, std::string_view text)
    : comparisons(Parser(table, text).Parse()) {}

bool TableFilter::Holds(const DataTable& table, std::size_t row) const {
    // The comparisons are joined by AND, so the first that fails settles the row, and an empty
    // list falls through to true.
    for (const Comparison& comparison : comparisons) {
        const TableCell& cell = table.Get(row, comparison.column);
        // This must come before the comparison: CompareCells puts empty before every value, so <,
        // <= and <> would otherwise hold for an empty cell.
        if (IsEmpty(cell)) {
            return false;
        }
        // Cell and literal are of one kind here, so this orders by value. A NaN cell ranks above
        // every other number, so it satisfies "> 5" and "<> 5" but not "< 5".
        const std::weak_ordering order = CompareCells(cell, comparison.literal);
        bool holds = false;
        switch (comparison.op) {
            case Operator::Equal:
                holds = order == 0;
                break;
            case Operator::NotEqual:
                holds = order != 0;
                break;
            case Operator::Less:
                holds = order < 0;
                break;
            case Operator::LessOrEqual:
                holds = order <= 0;
                break;
            case Operator::Greater:
                holds = order > 0;
                break;
            case Operator::GreaterOrEqual:
                holds = order >= 0;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}
