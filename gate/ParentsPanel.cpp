/*
 * Shows and hides a panel of entries and forwards each entry to the object that does the work.
 * ReadFields binds the panel, the gate and the menu, and Operations publishes the methods by name.
 * The store pages go through the menu, the policy and extra content through AdEmpty, and the
 * privacy lists through ExtraInfoModule.
 */
#include "gate/ParentsPanel.h"

#include "ads/AdEmpty.h"
#include "ads/ExtraInfoModule.h"
#include "gate/ParentalControlScript.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "shell/MenuButtons.h"
#include "shell/StoreSettings.h"

using platform::FieldReader;
using platform::MissingObjectError;
using platform::OperationTable;

void ParentsPanel::ReadFields(FieldReader& fields) {
    panel = fields.Object("panel");
    gate = fields.Component<ParentalControlScript>("gate");
    menu = fields.Component<MenuButtons>("menu");
}

const OperationTable& ParentsPanel::Operations() const {
    // Built on the first call and shared by every instance. The strings are what callers such as
    // PressAndHold look up, so renaming one breaks the scene data that uses it.
    static const OperationTable table =
        OperationTable::For<ParentsPanel>()
            .Add("Open", &ParentsPanel::Open)
            .Add("Close", &ParentsPanel::Close)
            .Add("ShowPrivacyLists", &ParentsPanel::ShowPrivacyLists)
            .Add("ShowPrivacyPolicy", &ParentsPanel::ShowPrivacyPolicy)
            .Add("MoreGames", &ParentsPanel::MoreGames)
            .Add("RateThisApp", &ParentsPanel::RateThisApp)
            .Add("MoreContent", &ParentsPanel::MoreContent);
    return table;
}

void ParentsPanel::OnCreate() {
    panel->Hide();
}

void ParentsPanel::Open() {
    panel->Show();
    // The panel is already up while the gate shows its message and counts down to closing.
    gate->SuccessMessage();
}

void ParentsPanel::Close() {
    panel->Hide();
}

void ParentsPanel::ShowPrivacyLists() {
    ExtraInfoModule* module = ExtraInfoModule::Instance();
    if (!module) {
        throw MissingObjectError("ParentsPanel: there is no privacy module");
    }
    module->ShowExtraInfoPanel();
}

void ParentsPanel::ShowPrivacyPolicy() {
    AdEmpty::Instance()->YinSiZhengCe();
}

void ParentsPanel::MoreGames() {
    menu->LoadMoreGames();
}

void ParentsPanel::RateThisApp() {
    menu->OpenPlaystore(
        GetEngine().GetAssets().Get<StoreSettings>("settings/store")->AppPackageId());
}

void ParentsPanel::MoreContent() {
    AdEmpty::Instance()->ADShowMoreExciting();
}
