/*
 * Moves the player between a list of privacy texts and a panel for reading them. The first module
 * created registers itself and finds its two panels. It then gives each list button a click
 * handler, which passes the button's name to OpenShowInfoPanel. That method looks the name up in
 * kEntries, loads the matching text and swaps the panels; closing the reading panel swaps them
 * back. ReadFields has to run before OnCreate, which uses the close buttons, and OnCreate before
 * any method that shows or hides a panel.
 */
#include "ads/ExtraInfoModule.h"

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/TextResource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

using platform::Button;
using platform::FieldReader;
using platform::MissingObjectError;
using platform::OperationTable;
using platform::Ref;
using platform::SceneObject;
using platform::Scrollbar;
using platform::Text;
using platform::TextResource;

Ref<ExtraInfoModule> ExtraInfoModule::instance_;

namespace {
struct Entry {
    std::string_view button;
    std::string_view text;
};
// The list panel's entries: the button's name and the text resource it opens.
constexpr std::array<Entry, 3> kEntries = {{
    {"btnPermissionList", "隐私政策清单文本/权限清单"},
    {"btnPersonalInfo", "隐私政策清单文本/个人信息收集"},
    {"btnInfoList", "隐私政策清单文本/第三方共享个人信息清单"},
}};
}  // namespace

void ExtraInfoModule::ReadFields(FieldReader& fields) {
    btnCloseExtraInfoPanel = fields.Component<Button>("btnCloseExtraInfoPanel");
    btnCloseShowInfoPanel = fields.Component<Button>("btnCloseShowInfoPanel");
    txtContent = fields.Component<Text>("txtContent");
    sbContentScrollbar = fields.Component<Scrollbar>("sbContentScrollbar");
}

const OperationTable& ExtraInfoModule::Operations() const {
    static const OperationTable table =
        OperationTable::For<ExtraInfoModule>()
            .Add("ShowExtraInfoPanel", &ExtraInfoModule::ShowExtraInfoPanel)
            .Add("OpenShowInfoPanel", &ExtraInfoModule::OpenShowInfoPanel)
            .Add("CloseExtraInfoPanel", &ExtraInfoModule::CloseExtraInfoPanel)
            .Add("CloseShowInfoPanel", &ExtraInfoModule::CloseShowInfoPanel)
            .Add("SetContentString", &ExtraInfoModule::SetContentString);
    return table;
}

void ExtraInfoModule::OnCreate() {
    // A second module destroys its own scene object and returns before wiring anything, so the
    // first one stays registered.
    if (instance_ && instance_.Get() != this) {
        GetEngine().Destroy(Object());
        return;
    }
    instance_ = Ref<ExtraInfoModule>(this);
    Object().KeepAlive();
    extraInfoPanel = Object().Child("ExtraInfoPanel");
    showInfoPanel = Object().Child("ShowInfoPanel");
    for (const Entry& entry : kEntries) {
        // A missing object and an object without a Button end in the same error, so a wrong name
        // shows up at creation and not at the first click.
        SceneObject* child = extraInfoPanel->FindDescendant(entry.button);
        Button* button = child ? child->Get<Button>() : nullptr;
        if (!button) {
            throw MissingObjectError("ExtraInfoModule: the list panel has no button '" +
                                     std::string(entry.button) + "'");
        }
        button->AddClickHandler(
            [this, name = std::string(entry.button)] { OpenShowInfoPanel(name); });
    }
    btnCloseExtraInfoPanel->AddClickHandler([this] { CloseExtraInfoPanel(); });
    btnCloseShowInfoPanel->AddClickHandler([this] { CloseShowInfoPanel(); });
}

void ExtraInfoModule::OnDestroyed() {
    // A duplicate is destroyed too; without this test its end would clear the registration of the
    // first module.
    if (instance_.Get() == this) {
        instance_ = {};
    }
}

void ExtraInfoModule::ShowExtraInfoPanel() {
    extraInfoPanel->Show();
}

void ExtraInfoModule::OpenShowInfoPanel(const std::string& buttonName) {
    const Entry* found = nullptr;
    for (const Entry& entry : kEntries) {
        if (entry.button == buttonName) {
            found = &entry;
        }
    }
    if (found) {
        txtContent->SetValue(
            GetEngine().GetAssets().Get<TextResource>(std::string(found->text))->Value());
    } else {
        // An unknown name is only logged: the panels still switch, and the reading panel keeps the
        // text it had.
        GetEngine().GetLog().Error("未找到文本");
    }
    extraInfoPanel->Hide();
    showInfoPanel->Show();
}

void ExtraInfoModule::CloseShowInfoPanel() {
    // The reset happens on closing, so OpenShowInfoPanel only has to set the new text.
    sbContentScrollbar->SetValue(1);
    sbContentScrollbar->SetHandleSize(1);
    txtContent->SetValue("");
    extraInfoPanel->Show();
    showInfoPanel->Hide();
}

void ExtraInfoModule::CloseExtraInfoPanel() {
    extraInfoPanel->Hide();
}

void ExtraInfoModule::SetContentString(std::string content) {
    txtContent->SetValue(std::move(content));
}
