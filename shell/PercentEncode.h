#pragma once

#include <string>
#include <string_view>

// Encodes text for one value of a web address's query: the unreserved characters A-Z, a-z,
// 0-9, '-', '.', '_' and '~' pass unchanged, every other byte becomes %XX.
std::string PercentEncode(std::string_view text);
