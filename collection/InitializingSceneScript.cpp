/*
 * Waits briefly on the first frame, then turns the scene's toy pictures into the toy table and
 * asks for the game scene.
 */
#include "collection/InitializingSceneScript.h"

#include "collection/DataFeed.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

using platform::FieldReader;
using platform::OperationTable;
using platform::Sprite;

namespace {

// Long enough for the loading screen to be drawn before the game scene is built.
constexpr double kLoadDelaySeconds = 0.2;

}  // namespace

void InitializingSceneScript::OnFirstFrame() {
    // The call is made by name, so this string has to match the entry added in Operations.
    Schedule("LoadGame", kLoadDelaySeconds);
}

void InitializingSceneScript::LoadGame() {
    // The table is filled before the game scene is asked for.
    DataFeed::DataGen(toys);
    GetEngine().LoadScene("gamescene");
}

const OperationTable& InitializingSceneScript::Operations() const {
    static const OperationTable table = OperationTable::For<InitializingSceneScript>().Add(
        "LoadGame", &InitializingSceneScript::LoadGame);
    return table;
}

void InitializingSceneScript::ReadFields(FieldReader& fields) {
    toys = fields.AssetList<Sprite>("toys");
}
