/*
 * Reads a label's style and picks the string the player sees. Shown tries an exact translation
 * first, then a numbered pattern whose result it caches, and otherwise returns the written text.
 */
#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Translations.h"

namespace platform {

// The reference may point into the translation table, text_ or the cache, so copy it if it must
// outlast a SetValue or another Shown call.
const std::string& Text::Shown() const {
    const Translations* translations = GetEngine().System<Translations>();
    if (!translations) {
        return text_;
    }
    if (const std::string* line = translations->Find(text_)) {
        return *line;
    }
    if (!translations->HasNumberedLines()) {
        return text_;
    }
    // Made once for each value a counting label takes, not at every frame it is drawn.
    if (numberedFrom_ != text_) {
        // numberedFrom_ starts without a value, which differs from every string, so the first call
        // fills the cache even for an empty text.
        numberedShown_ = translations->TranslateNumbered(text_);
        numberedFrom_ = text_;
    }
    return numberedShown_;
}

void Text::ReadFields(FieldReader& fields) {
    fields.Optional("text", text_);
    fields.Optional("color", color_);
    fields.Optional("fontSize", fontSize_);
    fields.Optional("bold", bold_);
    fields.Optional("wrap", wrap_);
    // Starts from centre, not from align_, so reading data without this field sets centre
    // alignment.
    std::string align = "centre";
    fields.Optional("align", align);
    if (align == "left") {
        align_ = Align::Left;
    } else if (align == "centre") {
        align_ = Align::Centre;
    } else if (align == "right") {
        align_ = Align::Right;
    } else {
        fields.Fail("align", "expected left, centre or right");
    }
}

}  // namespace platform
