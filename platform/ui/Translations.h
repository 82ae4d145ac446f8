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
// translated by adding its line, and a text without one shows as written. Log lines and keys
// never pass through here.
class Translations : public EngineSystem {
public:
    static constexpr const char* kDefaultLanguage = "zh";

    // The file of the tables in the asset package.
    static constexpr const char* kFile = "text/translations.json";

    // Reads the table of `language` from the package; a missing file or language leaves every
    // text as written (with a warning for a language the file does not have).
    Translations(const Assets& assets, std::string language, Log& log);

    const std::string& Language() const { return language_; }
    // The text as the player reads it.
    const std::string& Translate(const std::string& text) const;

private:
    std::string language_;
    std::map<std::string, std::string> table_;
};

}  // namespace platform
