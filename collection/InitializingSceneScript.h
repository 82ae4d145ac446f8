#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

// The loading scene: shortly after it is first drawn it fills the toy table from the authored
// toy pictures and opens the game scene.
class InitializingSceneScript : public platform::BehaviourOf<InitializingSceneScript> {
public:
    static constexpr const char* kTypeName = "InitializingSceneScript";

    // The toy pictures in toy-number order: picture i becomes toy number i + 1.
    std::vector<platform::SpriteRef> toys;

    // Schedules LoadGame after 0.2 s of game time.
    void OnFirstFrame() override;

    // Fills the toy table from `toys` and asks for the game scene.
    void LoadGame();

    // Returns the named operations: "LoadGame".
    const platform::OperationTable& Operations() const override;

    // Reads `toys`, a list of picture names.
    void ReadFields(platform::FieldReader& fields) override;
};
