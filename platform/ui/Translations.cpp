#include "platform/ui/Translations.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace platform {

Translations::Translations(const Assets& assets, std::string language, Log& log)
    : language_(std::move(language)) {
    if (language_ == kDefaultLanguage) {
        return;
    }
    const std::string file = assets.PathOf(kFile);
    nlohmann::json all = nlohmann::json::value_t::discarded;
    if (assets.Has(kFile)) {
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
        if (translated.is_string()) {
            table_.emplace(text, translated.get<std::string>());
        }
    }
}

const std::string& Translations::Translate(const std::string& text) const {
    const auto it = table_.find(text);
    return it == table_.end() ? text : it->second;
}

}  // namespace platform
