#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

// Stretches its object's sprite over the main camera's whole view, so a background covers
// every screen shape. The scene asks for the fit by calling "Resize" (on every change of the
// screen size); a sprite replaced after a fit (a streamed picture arriving) is fitted again.
// With `keepAspect` the sprite is scaled evenly to cover the view instead, its overhang cut
// off, so a picture with round shapes keeps them on a tall or very wide screen. With
// `minScale` the fit never makes the sprite smaller than that scale: a picture meant to
// reach past the screen's edges keeps its size where it already covers the view.
class BackgroundResize : public platform::BehaviourOf<BackgroundResize> {
public:
    static constexpr const char* kTypeName = "BackgroundResize";

    bool keepAspect = false;
    float minScale = 0;

    void ReadFields(platform::FieldReader& fields) override;
    const platform::OperationTable& Operations() const override;
    void OnFrame() override;

    // Scales the object so that its sprite covers exactly the camera's visible area; a
    // failure is logged with the scene's name.
    void Resize();

private:
    bool asked_ = false;  // a fit was asked for; a later sprite is fitted too
    platform::Vec2 fittedSpriteSize_;
};
