#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads a filter or sort text from left to right and turns what does not fit into a
// TableFilterError that quotes the text.
class TableTextScanner final {
public:
    // Starts at the beginning of `source`; `textName` names it in messages ("filter", "sort").
    TableTextScanner(std::string_view textName, std::string_view source);

    // Returns the 0-based offset of the next character to read.
    std::size_t Offset() const { return offset; }

    // True once every character has been read.
    bool AtEnd() const { return offset >= text.size(); }

    // Returns the next character, or '\0' at the end.
    char Peek() const { return AtEnd() ? '\0' : text[offset]; }

    // Moves past `count` characters.
    void Advance(std::size_t count = 1) { offset += count; }

    // Moves past spaces, tabs and line breaks.
    void SkipSpace();

    // Moves past `c` and returns true if it is the next character.
    bool Accept(char c);

    // Reads a name made of letters, digits and '_' that does not start with a digit; returns ""
    // and reads nothing if none starts here.
    std::string_view ReadWord();

    // Reads a run of the digits 0 to 9, possibly empty.
    std::string_view ReadDigits();

    // Moves past `keyword` and returns true if the next name is that keyword, in any letter case.
    bool AcceptKeyword(std::string_view keyword);

    // Describes what stands at the current offset, for messages: a name, a character or the end.
    std::string Found() const;

    // Throws a TableFilterError for `problem` found at `at`.
    [[noreturn]] void Fail(std::string_view problem, std::size_t at) const;

    // Throws a TableFilterError for `problem` found at the current offset.
    [[noreturn]] void Fail(std::string_view problem) const { Fail(problem, offset); }

private:
    std::string_view what;
    std::string_view text;
    std::size_t offset = 0;
};
