#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// A filter or sort text that cannot be read against a table. The message quotes the text, says
// what is wrong and gives the 0-based offset in the text where the problem was found.
class TableFilterError final : public std::runtime_error {
public:
    // Makes the error with its full message and the offset it names.
    TableFilterError(const std::string& message, std::size_t at)
        : std::runtime_error(message), offset(at) {}

    // Returns the 0-based offset in the text where the problem was found.
    std::size_t Offset() const { return offset; }

private:
    std::size_t offset;
};
