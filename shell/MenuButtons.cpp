/*
 * Connects menu buttons and the escape key to engine requests. Buttons reach the methods through
 * the operation table, while OnFrame polls the key and calls the same show and hide methods the
 * buttons use. Store addresses come from the StoreSettings asset, fetched by name at each click.
 */
#include "shell/MenuButtons.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/input/Input.h"
#include "shell/StoreSettings.h"

using platform::Engine;
using platform::FieldReader;
using platform::Input;
using platform::Key;
using platform::OperationTable;

namespace {
const char* const kStoreSettings = "settings/store";
}  // namespace

void MenuButtons::ReadFields(FieldReader& fields) {
    quitCanvas = fields.Object("quitCanvas");
}

const OperationTable& MenuButtons::Operations() const {
    // Built on the first call and shared by all instances. Buttons bind by these strings, so
    // renaming one breaks the scenes that use it.
    static const OperationTable table = OperationTable::For<MenuButtons>()
                                            .Add("LoadPlayScene", &MenuButtons::LoadPlayScene)
                                            .Add("LoadScene", &MenuButtons::LoadScene)
                                            .Add("LoadMoreGames", &MenuButtons::LoadMoreGames)
                                            .Add("OpenPlaystore", &MenuButtons::OpenPlaystore)
                                            .Add("ShowQuitDialog", &MenuButtons::ShowQuitDialog)
                                            .Add("HideQuitDialog", &MenuButtons::HideQuitDialog)
                                            .Add("Quit", &MenuButtons::Quit);
    return table;
}

void MenuButtons::OnFrame() {
    Engine& engine = GetEngine();
    const Input* input = engine.System<Input>();
    // Reacts only to the frame in which the key goes down; holding it does not flip the dialog
    // again. Without an input system the key is simply ignored.
    if (!input || !input->KeyWentDown(Key::Escape)) {
        return;
    }
    // The bonus game keeps the back key to itself.
    if (engine.ActiveSceneName() == "bonusscene") {
        return;
    }
    // The panel's own visibility is the only record of whether the dialog is open, so the key
    // stays in step with buttons that opened or closed it.
    if (quitCanvas->IsShown()) {
        HideQuitDialog();
    } else {
        ShowQuitDialog();
    }
}

void MenuButtons::LoadPlayScene(const std::string& /*category*/) {
    GetEngine().LoadScene("gamescene");
}

void MenuButtons::LoadScene(std::string scene) {
    GetEngine().LoadScene(std::move(scene));
}

void MenuButtons::LoadMoreGames() {
    Engine& engine = GetEngine();
    engine.OpenUrl(engine.GetAssets().Get<StoreSettings>(kStoreSettings)->DeveloperPage());
}

void MenuButtons::OpenPlaystore(const std::string& url) {
    Engine& engine = GetEngine();
    // The parameter called url is passed as a package id; AppPage builds the full address around
    // it.
    engine.OpenUrl(engine.GetAssets().Get<StoreSettings>(kStoreSettings)->AppPage(url));
}

void MenuButtons::ShowQuitDialog() {
    quitCanvas->Show();
}

void MenuButtons::HideQuitDialog() {
    quitCanvas->Hide();
}

void MenuButtons::Quit() {
    GetEngine().RequestQuit();
}
