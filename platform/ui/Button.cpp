/*
 * Runs a click as sound, scene bindings and added handlers, in that order, and fills the bindings
 * from the scene's `onClick` list. Loading checks that a binding's target has the named operation;
 * Click looks the behaviour up by name again, so it works on what the target holds at that moment.
 */
#include "platform/ui/Button.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

namespace platform {

void Button::AddClickHandler(std::function<void()> handler) {
    handlers_.push_back(std::move(handler));
}

void Button::RemoveAllClickHandlers() {
    handlers_.clear();
}

// Runs whatever the value of `interactable_`; the flag is not consulted here.
void Button::Click() {
    Engine& engine = GetEngine();
    engine.GetRecorder().Record("click", {{"button", Object().Path()}});
    // Copies: a handler may add or remove handlers, or destroy this button.
    const auto bindings = bindings_;
    const auto handlers = handlers_;
    if (clickSound_) {
        engine.Guard("click sound of '" + Object().Path() + "'", [&] {
            // An object without a SoundPlayer gets one on the first click that has a sound to
            // play.
            SoundPlayer* player = Object().Get<SoundPlayer>();
            (player ? *player : Object().Add<SoundPlayer>()).PlayOneShot(clickSound_);
        });
    }
    for (const Binding& binding : bindings) {
        engine.Guard("button '" + Object().Path() + "' calling " + binding.operation, [&] {
            SceneObject& target = *binding.target;
            Behaviour* behaviour = BehaviourWithOperation(target, binding.operation);
            if (!behaviour) {
                // Thrown inside this binding's own guard call, so the error is reported with the
                // button and operation it belongs to.
                throw OperationError("no behaviour on '" + target.Path() + "' has " +
                                     binding.operation);
            }
            behaviour->Call(binding.operation, binding.arg);
        });
    }
    for (const auto& handler : handlers) {
        engine.Guard("click handler of '" + Object().Path() + "'", handler);
    }
}

void Button::ReadFields(FieldReader& fields) {
    fields.Optional("interactable", interactable_);
    clickSound_ = fields.OptionalAsset<Clip>("clickSound");
    // A button without bindings is valid; its clicks still run the sound and the added handlers.
    if (!fields.Has("onClick")) {
        return;
    }
    nlohmann::json list;
    fields.Read("onClick", list);
    if (!list.is_array()) {
        fields.Fail("onClick", "expected a list of {target, operation, arg}");
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("operation")) {
            fields.Fail("onClick", "each binding needs a target and an operation: " + entry.dump());
        }
        Binding binding;
        const std::string path = entry["target"].get<std::string>();
        binding.target = fields.ResolvePath(path);
        binding.operation = entry["operation"].get<std::string>();
        // An explicit null counts as present and ends in the failure below; an operation without
        // an argument leaves the member out.
        if (entry.contains("arg")) {
            const auto& arg = entry["arg"];
            if (arg.is_string()) {
                binding.arg = arg.get<std::string>();
            } else if (arg.is_boolean()) {
                binding.arg = arg.get<bool>();
            } else if (arg.is_number()) {
                // Whole numbers arrive as doubles too, so 3 in the scene is passed on as 3.0.
                binding.arg = arg.get<double>();
            } else {
                fields.Fail("onClick", "an argument is a text, a number or true/false");
            }
        }
        if (!binding.target) {
            fields.Fail("onClick", "no object at path '" + path + "'");
        }
        if (!BehaviourWithOperation(*binding.target, binding.operation)) {
            fields.Fail("onClick", "no behaviour on '" + path + "' has an operation '" +
                                       binding.operation + "'");
        }
        // List order in the scene is the order in which a click runs the bindings.
        bindings_.push_back(std::move(binding));
    }
}

}  // namespace platform
