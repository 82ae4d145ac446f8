#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/Clip.h"
#include "platform/core/Component.h"
#include "platform/core/Operations.h"
#include "platform/core/SceneObject.h"

namespace platform {

// An interface button. A click plays the button's click sound, if it has one, then runs the
// bindings the scene file gives it (named operations of behaviours on other objects), then the
// handlers that code added. Removing all handlers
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
    // Plays the click sound, then runs the bindings and handlers, each inside the engine's
    // error guard.
    void Click();
    // The clip a click plays on the button's own sound player; none plays nothing.
    const ClipRef& ClickSound() const { return clickSound_; }
    void SetClickSound(ClipRef clip) { clickSound_ = std::move(clip); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Held down right now (the interface system sets it; drawing shows a pressed look).
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }

    void ReadFields(FieldReader& fields) override;

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> handlers_;
    ClipRef clickSound_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace platform
