/*
 * Turns text from the command line and from scripts into numbers, or throws std::invalid_argument
 * with a message a user can act on. The parsers share one pattern: std::from_chars reads the text,
 * the stop position shows whether all of it was used, and NumberError words the failure.
 */
#include "app/NumberChecks.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

// Uses the stream's default six significant digits, so a limit of 10000000 reads "1e+07" in a
// message.
std::string Shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// from_chars stops at the first character it cannot use: "12x" leaves stop at the x and is
// refused. Leading spaces and a plus sign are refused too.
template <class T>
bool ReadWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end && !text.empty();
}

}  // namespace

std::string NumberError(std::string_view what, std::string_view description,
                        std::string_view text) {
    return std::string(what) + " must be " + std::string(description) + ", got '" +
           std::string(text) + "'";
}

double ParseFiniteNumber(std::string_view what, std::string_view text, double min, double max) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reads "nan" and "inf" too; neither can end a run or place a tap.
    if (error != std::errc{} || stop != end || text.empty() || !std::isfinite(value) ||
        value < min || value > max) {
        // The range is written out only for the message: a script reads thousands of numbers.
        throw std::invalid_argument(
            NumberError(what, "a finite number from " + Shown(min) + " to " + Shown(max), text));
    }
    return value;
}

std::int64_t ParseWholeNumber(std::string_view what, std::string_view text, std::int64_t min,
                              std::int64_t max) {
    std::int64_t value = 0;
    if (!ReadWhole(text, value) || value < min || value > max) {
        throw std::invalid_argument(NumberError(
            what, "a whole number from " + std::to_string(min) + " to " + std::to_string(max),
            text));
    }
    return value;
}

std::uint64_t ParseUnsigned(std::string_view what, std::string_view text) {
    std::uint64_t value = 0;
    // For an unsigned type from_chars accepts no minus sign, so "-1" fails here and does not wrap
    // round to a huge value.
    if (!ReadWhole(text, value)) {
        throw std::invalid_argument(
            NumberError(what, "a whole number from 0 to 18446744073709551615", text));
    }
    return value;
}
