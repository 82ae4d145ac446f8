#pragma once

namespace platform {

// While it lives, libX11 and xkbcommon find an empty compose table (the table of dead-key and
// compose-key sequences), unless the user names a table of their own in XCOMPOSEFILE. SDL
// opens an X input method as its video starts, and libX11 then parses the locale's whole
// table, half a megabyte read a character at a time: most of the CPU that opening the window
// costs. The game reads no typed text, so it needs no table; once SDL has started the
// environment is as it was, so what the game starts later (a browser) gets the user's own.
class EmptyComposeTable {
public:
    EmptyComposeTable();
    ~EmptyComposeTable();
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

private:
    bool set_ = false;  // the variable is ours to take back
};

}  // namespace platform
