#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

// Button operations for menu screens (load a scene, open store pages, quit) and the escape
// (back) key, which opens and closes the quit dialog outside the bonus game.
class MenuButtons : public platform::BehaviourOf<MenuButtons> {
public:
    static constexpr const char* kTypeName = "MenuButtons";

    // The quit dialog panel.
    platform::ObjectRef quitCanvas;

    // Opens the game scene; the category is not used.
    void LoadPlayScene(const std::string& category);
    // Opens the named scene.
    void LoadScene(std::string scene);
    // Opens the publisher's page on the store.
    void LoadMoreGames();
    // Opens one app's page on the store, by its package id.
    void OpenPlaystore(const std::string& url);
    // Shows the quit dialog.
    void ShowQuitDialog();
    // Hides the quit dialog.
    void HideQuitDialog();
    // Ends the app.
    void Quit();

    void ReadFields(platform::FieldReader& fields) override;
    void OnFrame() override;
    const platform::OperationTable& Operations() const override;
};
