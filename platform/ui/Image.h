#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace platform {

// An interface picture: a sprite stretched over its element's rectangle, tinted by a colour.
// A filled image shows only the part given by its fill amount, from the left (progress bars).
class Image : public ComponentOf<Image> {
public:
    static constexpr const char* kTypeName = "Image";

    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool Filled() const { return filled_; }
    // Makes the picture show only its fill amount, from the left.
    void SetFilled(bool filled) { filled_ = filled; }
    float FillAmount() const { return fillAmount_; }
    // Sets the fill amount, kept within 0 to 1.
    void SetFillAmount(float amount);
    // Whether a tap on this picture belongs to the interface (and so not to the world behind).
    bool CatchesTaps() const { return catchesTaps_; }
    bool PreserveAspect() const { return preserveAspect_; }

    void ReadFields(FieldReader& fields) override;

private:
    SpriteRef sprite_;
    Color color_ = Color::White();
    bool filled_ = false;
    float fillAmount_ = 1;
    bool catchesTaps_ = true;
    bool preserveAspect_ = false;
};

}  // namespace platform
