#pragma once

#include <map>
#include <string>

#include "platform/core/EngineSystem.h"

namespace platform {

class Assets;
class Log;

// The on-screen texts in the player's language. The game's texts are written in Chinese, the
// default; another language is a table from each Chinese text to its translation
// (assets/text/translations.json: {"en": {"休息一下": "Time for a break", ...}}), so a text is
// translated by adding its line, and a text without one shows as written. A text that a
// behaviour writes with numbers in it has one line for all its values, each number written
// as {} ("点了 {} 次": "Taps: {}"). Log lines and keys never pass through here.
class Translations : public EngineSystem {
public:
    static constexpr const char* kDefaultLanguage = "zh";

    // The file of the tables in the asset package.
    static constexpr const char* kFile = "text/translations.json";

    // Reads the table of `language` from the package; a missing file or language leaves every
    // text as written (with a warning for a language the file does not have).
    Translations(const Assets& assets, std::string language, Log& log);

    const std::string& Language() const { return language_; }
    // The line of exactly this text, or none.
    const std::string* Find(const std::string& text) const;
    // Whether any line is a pattern with numbers ({}) in it.
    bool HasNumberedLines() const { return !numbered_.empty(); }
    // A text with numbers in it by the line of its pattern, the numbers put back in their
    // order; the text as written when no line has its pattern.
    std::string TranslateNumbered(const std::string& text) const;

private:
    std::string language_;
    std::map<std::string, std::string> table_;
    std::map<std::string, std::string> numbered_;  // patterns with {} for each number
};

}  // namespace platform
