/*
 * Loads one language's table and looks texts up in it. The constructor sorts entries into exact
 * lines and lines with {} for numbers; Find searches the first map and TranslateNumbered the
 * second. For the default language both maps stay empty, so Find returns null and
 * TranslateNumbered returns its input.
 */
#include "platform/ui/Translations.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// How a line of the table writes a number.
constexpr std::string_view kNumber = "{}";

}  // namespace

Translations::Translations(const Assets& assets, std::string language, Log& log)
    : language_(std::move(language)) {
    if (language_ == kDefaultLanguage) {
        return;
    }
    const std::string file = assets.PathOf(kFile);
    // Starts as discarded, so a missing file and a failed parse take the same warning path below.
    nlohmann::json all = nlohmann::json::value_t::discarded;
    if (assets.Has(kFile)) {
        // The last argument turns exceptions off: malformed JSON comes back as a discarded value.
        all = nlohmann::json::parse(assets.ReadText(kFile), nullptr, false);
    }
    if (all.is_discarded() || !all.is_object()) {
        log.Warning("texts: cannot read " + file + "; texts stay in Chinese");
        return;
    }
    const auto it = all.find(language_);
    if (it == all.end() || !it->is_object()) {
        log.Warning("texts: no " + language_ + " texts in " + file + "; texts stay in Chinese");
        return;
    }
    for (const auto& [text, translated] : it->items()) {
        // An entry that is not a string is skipped without a warning, and its text shows as
        // written.
        if (translated.is_string()) {
            auto& lines = text.find(kNumber) == std::string::npos ? table_ : numbered_;
            lines.emplace(text, translated.get<std::string>());
        }
    }
}

// The pointer leads into table_, so it must not be used after this object is gone.
const std::string* Translations::Find(const std::string& text) const {
    const auto it = table_.find(text);
    return it == table_.end() ? nullptr : &it->second;
}

// For "点了 12 次" the pattern is "点了 {} 次" and the numbers are "12"; the line "Taps: {}" then
// becomes "Taps: 12".
std::string Translations::TranslateNumbered(const std::string& text) const {
    if (numbered_.empty()) {
        return text;
    }
    // The pattern: every run of digits written as {}.
    std::string pattern;
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < text.size();) {
        // The cast matters because UTF-8 bytes above 127 may be negative as char, which isdigit
        // does not accept.
        if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
            pattern += text[i++];
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
        // Kept as text, so 007 keeps its zeros. A decimal point splits a number: 3.5 gives 3 and 5
        // with the pattern {}.{}.
        numbers.push_back(text.substr(start, i - start));
        pattern += kNumber;
    }
    const auto it = numbered_.find(pattern);
    // A text that itself contains {} but no digits could match a pattern, so having numbers is
    // checked as well.
    if (numbers.empty() || it == numbered_.end()) {
        return text;
    }
    // The numbers go into the translated line's {} in their order.
    std::string shown;
    std::size_t next = 0;
    const std::string& line = it->second;
    for (std::size_t i = 0; i < line.size();) {
        // Once the numbers run out, further {} are copied as they stand; numbers beyond the last
        // {} are left out.
        if (line.compare(i, kNumber.size(), kNumber) == 0 && next < numbers.size()) {
            shown += numbers[next++];
            i += kNumber.size();
        } else {
            shown += line[i++];
        }
    }
    return shown;
}

}  // namespace platform
