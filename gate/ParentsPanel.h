#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

class MenuButtons;
class ParentalControlScript;

// The parents' corner behind the parental gate: the gate's guarded button opens the panel,
// and the panel's entries are the app's only ways out (the privacy lists and policy, the
// publisher's other games, this app's store page, the host's page of more content).
class ParentsPanel : public platform::BehaviourOf<ParentsPanel> {
public:
    static constexpr const char* kTypeName = "ParentsPanel";

    // The panel of entries.
    platform::ObjectRef panel;
    platform::Ref<ParentalControlScript> gate;
    platform::Ref<MenuButtons> menu;

    // Opens the panel; the gate's action has succeeded, so the gate says so and closes.
    void Open();
    // Closes the panel; the next visit needs the gate again.
    void Close();
    // The three privacy lists inside the game.
    void ShowPrivacyLists();
    // The host's full privacy policy page.
    void ShowPrivacyPolicy();
    // The publisher's page on the store.
    void MoreGames();
    // This app's own page on the store.
    void RateThisApp();
    // The host's page of more content.
    void MoreContent();

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    const platform::OperationTable& Operations() const override;
};
