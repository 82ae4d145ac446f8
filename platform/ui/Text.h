#pragma once

#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace platform {

// An interface text label, UTF-8, drawn in a font that covers Chinese and Latin, wrapped to
// its element's width.
class Text : public ComponentOf<Text> {
public:
    static constexpr const char* kTypeName = "Text";
    enum class Align { Left, Centre, Right };

    // The text as written (in Chinese, the game's own language).
    const std::string& Value() const { return text_; }
    // The text as the player reads it, in the language of the run.
    const std::string& Shown() const;
    void SetValue(std::string text) { text_ = std::move(text); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float FontSize() const { return fontSize_; }  // reference pixels
    void SetFontSize(float size) { fontSize_ = size; }
    Align Alignment() const { return align_; }
    void SetAlignment(Align align) { align_ = align; }
    bool Bold() const { return bold_; }
    // Text taller than its element is shown from the top; a scroll view can move it.
    bool Wraps() const { return wrap_; }

    void ReadFields(FieldReader& fields) override;

private:
    std::string text_;
    Color color_ = Color::Black();
    float fontSize_ = 32;
    Align align_ = Align::Centre;
    bool bold_ = false;
    bool wrap_ = true;
    // The last text with numbers in it as shown, and the text it was made from.
    mutable std::optional<std::string> numberedFrom_;
    mutable std::string numberedShown_;
};

}  // namespace platform
