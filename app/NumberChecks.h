#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Checked readers for numbers that come from outside: the command line and scripts. The whole
// text must be the number ("0.5xyz" is no number), it must be finite, and it must lie in the
// range; otherwise std::invalid_argument says which value was wrong and why.

// Reads a finite decimal number from `min` to `max` (both included); `what` names the value
// in the error ("--seconds", "script line 3: the time").
double ParseFiniteNumber(std::string_view what, std::string_view text, double min, double max);

// Reads a whole number from `min` to `max` (both included).
std::int64_t ParseWholeNumber(std::string_view what, std::string_view text, std::int64_t min,
                              std::int64_t max);

// Reads a whole number of 0 or more that fits 64 bits unsigned.
std::uint64_t ParseUnsigned(std::string_view what, std::string_view text);

// The error these readers throw: "WHAT must be DESCRIPTION, got 'TEXT'".
std::string NumberError(std::string_view what, std::string_view description, std::string_view text);
