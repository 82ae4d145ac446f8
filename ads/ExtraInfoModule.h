#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

class Button;
class Scrollbar;
class Text;

// The privacy information lists inside the game: a list panel with three entries and a
// reading panel that shows the chosen text with a scroll bar. One module per run, kept alive
// across scenes; its panels are the children "ExtraInfoPanel" and "ShowInfoPanel".
class ExtraInfoModule : public BehaviourOf<ExtraInfoModule> {
public:
    static constexpr const char* kTypeName = "ExtraInfoModule";

    // The registered module, or none.
    static ExtraInfoModule* Instance() { return instance_.Get(); }

    Ref<Button> btnCloseExtraInfoPanel;
    Ref<Button> btnCloseShowInfoPanel;
    Ref<Text> txtContent;
    Ref<Scrollbar> sbContentScrollbar;
    ObjectRef extraInfoPanel;
    ObjectRef showInfoPanel;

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

    void ReadFields(FieldReader& fields) override;
    void OnCreate() override;
    void OnDestroyed() override;
    const OperationTable& Operations() const override;

private:
    static Ref<ExtraInfoModule> instance_;
};
