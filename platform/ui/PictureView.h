/*
 * Holds a shared, read-only texture and a tint for an interface element; it draws nothing itself.
 * Fields and setters write the same two members, so the last write wins.
 */
#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Texture.h"

namespace platform {

// An interface view of a whole texture, tinted by a colour.
class PictureView : public ComponentOf<PictureView> {
public:
    static constexpr const char* kTypeName = "PictureView";

    // Returns a reference to the member, so a caller that needs the texture beyond a later
    // SetTexture must copy the pointer.
    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    void ReadFields(FieldReader& fields) override;

private:
    // Empty until a field or SetTexture fills it, so readers must allow for null.
    std::shared_ptr<const Texture> texture_;
    Color color_ = Color::White();
};

}  // namespace platform
