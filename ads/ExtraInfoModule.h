#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Button;
class Scrollbar;
class Text;
}  // namespace platform

// The privacy information lists inside the game: a list panel with three entries and a
// reading panel that shows the chosen text with a scroll bar. One module per run, kept alive
// across scenes; its panels are the children "ExtraInfoPanel" and "ShowInfoPanel".
class ExtraInfoModule : public platform::BehaviourOf<ExtraInfoModule> {
public:
    static constexpr const char* kTypeName = "ExtraInfoModule";

    // The registered module, or none.
    static ExtraInfoModule* Instance() { return instance_.Get(); }

    platform::Ref<platform::Button> btnCloseExtraInfoPanel;
    platform::Ref<platform::Button> btnCloseShowInfoPanel;
    platform::Ref<platform::Text> txtContent;
    platform::Ref<platform::Scrollbar> sbContentScrollbar;
    platform::ObjectRef extraInfoPanel;
    platform::ObjectRef showInfoPanel;

    // Shows the list panel.
    void ShowExtraInfoPanel();
    // Shows the text of the entry whose button has that name in the reading panel.
    void OpenShowInfoPanel(const std::string& buttonName);
    // Hides the list panel.
    void CloseExtraInfoPanel();
    // Empties the reading panel, rewinds its scroll bar and goes back to the list.
    void CloseShowInfoPanel();
    // Sets the text of the reading panel.
    void SetContentString(std::string content);

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    void OnDestroyed() override;
    const platform::OperationTable& Operations() const override;

private:
    static platform::Ref<ExtraInfoModule> instance_;
};
