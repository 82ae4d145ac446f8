/*
 * Moves one offset through a text in small steps that a parser strings together. A read or accept
 * step that finds nothing leaves the offset where it was, so the caller can try another step or
 * describe the spot with Found and Fail. The scanner and the words it returns are views, so the
 * source text must outlive them.
 */
#include "collection/table/TableTextScanner.h"

#include "collection/table/TableFilterError.h"

namespace {

// Plain ASCII tests: the meaning of a filter must not depend on the process locale.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

TableTextScanner::TableTextScanner(std::string_view textName, std::string_view source)
    : what(textName), text(source) {}

void TableTextScanner::SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) {
        Advance();
    }
}

bool TableTextScanner::Accept(char c) {
    if (AtEnd() || Peek() != c) {
        return false;
    }
    Advance();
    return true;
}

std::string_view TableTextScanner::ReadWord() {
    const std::size_t start = offset;
    // Tested apart from the loop because a digit may continue a name but not begin it: "a2" is
    // read whole, while "2a" gives "" and reads nothing.
    if (!AtEnd() && IsLetter(Peek())) {
        while (!AtEnd() && (IsLetter(Peek()) || IsDigit(Peek()))) {
            Advance();
        }
    }
    return text.substr(start, offset - start);
}

std::string_view TableTextScanner::ReadDigits() {
    const std::size_t start = offset;
    while (!AtEnd() && IsDigit(Peek())) {
        Advance();
    }
    return text.substr(start, offset - start);
}

bool TableTextScanner::AcceptKeyword(std::string_view keyword) {
    const std::size_t start = offset;
    // The whole name is taken before comparing, so "descending" is not read as DESC with a rest
    // left over; a mismatch puts the offset back.
    const std::string_view word = ReadWord();
    bool same = word.size() == keyword.size();
    for (std::size_t i = 0; same && i < word.size(); ++i) {
        same = Upper(word[i]) == Upper(keyword[i]);
    }
    if (!same) {
        offset = start;
    }
    return same;
}

std::string TableTextScanner::Found() const {
    if (AtEnd()) {
        return "the end of the text";
    }
    // Appended, not joined with +: g++ 12 at -O3 warns (wrongly) of an overflow in that form.
    std::string found;
    if (IsLetter(Peek())) {
        // The word is read on a copy, so a Fail that follows still reports where it starts.
        TableTextScanner copy = *this;
        found += '"';
        found += copy.ReadWord();
        found += '"';
    } else {
        found += '\'';
        found += Peek();
        found += '\'';
    }
    return found;
}

void TableTextScanner::Fail(std::string_view problem, std::size_t at) const {
    throw TableFilterError("table " + std::string(what) + " \"" + std::string(text) +
                               "\": " + std::string(problem) + " at offset " + std::to_string(at),
                           at);
}
