#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

// A row of the parents' panel that switches the game's sound effects or its music on and off
// when tapped, and shows which it is in its label and icon. The choice itself is kept by the
// audio mix in the preferences, so it holds in the next run.
class AudioSwitch : public platform::BehaviourOf<AudioSwitch> {
public:
    static constexpr const char* kTypeName = "AudioSwitch";
    enum class Channel { Sound, Music };

    Channel channel = Channel::Sound;
    platform::Ref<platform::Text> label;
    platform::Ref<platform::Image> icon;
    std::string onText;
    std::string offText;
    platform::SpriteRef onSprite;
    platform::SpriteRef offSprite;

    // Whether the switched channel is on now.
    bool IsOn() const;
    // Switches the channel to the other state and shows it.
    void Toggle();

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnShown() override;
    const platform::OperationTable& Operations() const override;

private:
    void ShowState();
};
