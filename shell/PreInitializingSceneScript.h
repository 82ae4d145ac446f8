#pragma once

#include "platform/core/Behaviour.h"

// The launch scene's own buttons: go on to the loading scene, or quit.
class PreInitializingSceneScript : public platform::BehaviourOf<PreInitializingSceneScript> {
public:
    static constexpr const char* kTypeName = "PreInitializingSceneScript";

    // Goes on to the loading scene and asks for a native ad.
    void LoadInitializingScene();
    // Ends the app.
    void quitGame();

    const platform::OperationTable& Operations() const override;
};
