/*
 * Passes a behaviour's routines and delayed operations to its engine's scheduler, with the
 * behaviour as their owner, and runs named operations through the virtual Operations table.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace platform {

const OperationTable& Behaviour::Operations() const {
    // One empty table is shared by the types that do not override this.
    static const OperationTable none;
    return none;
}

void Behaviour::StartRoutine(Routine routine) {
    GetEngine().GetScheduler().Start(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    GetEngine().GetScheduler().StopAll(*this);
}

void Behaviour::Schedule(std::string operation, double delaySeconds) {
    GetEngine().GetScheduler().Schedule(*this, std::move(operation), delaySeconds);
}

void Behaviour::Call(std::string_view operation, const OperationArg& arg) {
    Operations().Invoke(*this, operation, arg);
}

Behaviour* BehaviourWithOperation(const SceneObject& object, std::string_view operation) {
    for (Behaviour* behaviour : object.GetAll<Behaviour>()) {
        if (behaviour->Operations().Has(operation)) {
            return behaviour;
        }
    }
    return nullptr;
}

}  // namespace platform
