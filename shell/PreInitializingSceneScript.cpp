/*
 * Offers the launch scene's two buttons as operations that pass straight on to the engine and the
 * ad facade, with no state kept between clicks.
 */
#include "shell/PreInitializingSceneScript.h"

#include "ads/AdEmpty.h"
#include "platform/core/Engine.h"

using platform::OperationTable;

const OperationTable& PreInitializingSceneScript::Operations() const {
    // The strings are what buttons bind to, so their spelling, including the lower-case
    // "quitGame", must match the scene.
    static const OperationTable table =
        OperationTable::For<PreInitializingSceneScript>()
            .Add("LoadInitializingScene", &PreInitializingSceneScript::LoadInitializingScene)
            .Add("quitGame", &PreInitializingSceneScript::quitGame);
    return table;
}

void PreInitializingSceneScript::LoadInitializingScene() {
    // Requested first, so the scene changes even when the ad call fails.
    GetEngine().LoadScene("InitializingScene");
    AdEmpty::Instance()->ADShowNative(true);
}

void PreInitializingSceneScript::quitGame() {
    GetEngine().RequestQuit();
}
