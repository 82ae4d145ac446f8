#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Operations.h"
#include "platform/core/SceneObject.h"

// An interface button. A click runs the bindings the scene file gives it (named operations of
// behaviours on other objects), then the handlers that code added. Removing all handlers
// removes the added ones; the scene's bindings stay, as they are part of the layout.
class Button : public ComponentOf<Button> {
public:
    static constexpr const char* kTypeName = "Button";

    struct Binding {
        ObjectRef target;
        std::string operation;
        OperationArg arg;
    };

    // Adds a handler that runs on every click.
    void AddClickHandler(std::function<void()> handler);
    // Removes every handler added by code.
    void RemoveAllClickHandlers();
    int HandlerCount() const { return static_cast<int>(handlers_.size()); }
    // Runs the bindings and handlers, each inside the engine's error guard.
    void Click();

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Held down right now (the interface system sets it; drawing shows a pressed look).
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }

    void ReadFields(FieldReader& fields) override;

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> handlers_;
    bool interactable_ = true;
    bool pressed_ = false;
};
