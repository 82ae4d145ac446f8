#include "platform/java/HostInbox.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/java/HostNames.h"

HostInbox& HostInbox::Of(Engine& engine) {
    if (HostInbox* inbox = engine.System<HostInbox>()) {
        return *inbox;
    }
    throw std::logic_error("the engine has no host inbox; install the platform first");
}

void HostInbox::Post(std::string objectName, std::string operation, std::string arg) {
    const std::lock_guard lock(mutex_);
    waiting_.push_back({std::move(objectName), std::move(operation), std::move(arg)});
}

int HostInbox::Pending() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(waiting_.size());
}

void HostInbox::BeginFrame() {
    std::vector<Call> calls;
    {
        const std::lock_guard lock(mutex_);
        calls.swap(waiting_);
    }
    for (const Call& call : calls) {
        Deliver(call);
    }
}

void HostInbox::Deliver(const Call& call) {
    Log& log = engine_.GetLog();
    const std::string label = "host call " + call.objectName + "." + call.operation;
    if (!host_names::IsInboundOperation(call.operation)) {
        log.Warning(label + " refused: not an operation the host may call");
        return;
    }
    SceneObject* target = engine_.FindObject(call.objectName);
    if (!target) {
        log.Warning(label + " dropped: no scene object of that name");
        return;
    }
    for (Behaviour* behaviour : target->GetAll<Behaviour>()) {
        if (behaviour->Operations().Has(call.operation)) {
            engine_.Guard(label, [&] { behaviour->Call(call.operation, call.arg); });
            return;
        }
    }
    log.Warning(label + " dropped: no behaviour of the object has that operation");
}
