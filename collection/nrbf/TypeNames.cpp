/*
 * Recognizes type names that mean a given generic type with System.Int32 for every argument.
 * IsGenericOfInt32 consumes the name from left to right and passes each argument to
 * IsInt32Argument, which leaves any assembly part to IsCoreLibrary. All of them work on views into
 * the caller's text, so nothing is copied.
 */
#include "collection/nrbf/TypeNames.h"

#include <array>
#include <cstddef>

namespace nrbf {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Assembly names compare without regard to ASCII case, as .NET compares them.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// An argument is "System.Int32" optionally followed by ", " and the core library's name.
// The first position at or after `from` holding one of the given characters, or npos.
std::size_t FindAny(std::string_view text, std::size_t from, std::string_view characters) {
    for (std::size_t i = from; i < text.size(); ++i) {
        for (const char character : characters) {
            if (text[i] == character) {
                return i;
            }
        }
    }
    return std::string_view::npos;
}

bool IsInt32Argument(std::string_view argument) {
    const std::size_t comma = argument.find(',');
    // Without a comma, npos makes substr take the whole argument. Unlike the assembly name, the
    // type name must match in case.
    if (Trim(argument.substr(0, comma)) != "System.Int32") {
        return false;
    }
    return comma == std::string_view::npos || IsCoreLibrary(argument.substr(comma + 1));
}

}  // namespace

// Compares only the text before the first comma, so version, culture and key token have no
// influence.
bool IsCoreLibrary(std::string_view assemblyName) {
    static constexpr std::array<std::string_view, 4> coreNames = {
        "mscorlib", "System.Private.CoreLib", "netstandard", "System.Runtime"};
    const std::string_view simpleName = Trim(assemblyName.substr(0, assemblyName.find(',')));
    for (const std::string_view name : coreNames) {
        if (EqualsIgnoringCase(simpleName, name)) {
            return true;
        }
    }
    return false;
}

// With arity 2, the text after genericName may be "[[System.Int32, mscorlib],[System.Int32,
// mscorlib]]": the outer bracket goes first, then each argument with the comma between them,
// leaving "]".
bool IsGenericOfInt32(std::string_view typeName, std::string_view genericName, int arity) {
    if (!typeName.starts_with(genericName)) {
        return false;
    }
    std::string_view rest = typeName.substr(genericName.size());
    // The bracket must follow at once, which rejects a longer type name that merely begins with
    // genericName.
    if (!rest.starts_with('[')) {
        return false;
    }
    rest.remove_prefix(1);
    for (int i = 0; i < arity; ++i) {
        if (i > 0) {
            rest = Trim(rest);
            if (!rest.starts_with(',')) {
                return false;
            }
            rest.remove_prefix(1);
        }
        rest = Trim(rest);
        std::string_view argument;
        if (rest.starts_with('[')) {
            // Bracketed: "[System.Int32, mscorlib, ...]"; Int32 has no nested brackets.
            const std::size_t close = FindAny(rest, 1, "[]");
            // Meeting '[' first means a nested type such as "[System.Int32[]]", which cannot be a
            // plain Int32.
            if (close == std::string_view::npos || rest[close] != ']') {
                return false;
            }
            argument = rest.substr(1, close - 1);
            rest.remove_prefix(close + 1);
        } else {
            // Bare: "System.Int32", ended by the next comma or the closing bracket.
            const std::size_t end = FindAny(rest, 0, ",[]");
            if (end == std::string_view::npos || rest[end] == '[') {
                return false;
            }
            argument = rest.substr(0, end);
            // The delimiter stays in rest, for the comma check of the next round or the final
            // bracket check.
            rest.remove_prefix(end);
        }
        if (!IsInt32Argument(argument)) {
            return false;
        }
    }
    // Surplus arguments, or text behind the closing bracket such as an array suffix, leave more
    // than "]" and fail here.
    return Trim(rest) == "]";
}

}  // namespace nrbf
