/*
 * Keeps one toy bag registered for the run and answers the class-level calls from it. Those calls
 * go through Required, which finds the bag or throws, and the ones that take a bag index check it
 * before touching a list. OnCreate registers the first bag and sizes its counters; OnDestroyed
 * withdraws the registration.
 */
#include "collection/ToyBag.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

using platform::Engine;
using platform::FieldReader;
using platform::Ref;
using platform::Sprite;
using platform::SpriteRef;

namespace {

// A bag index outside the list is an error for the engine's guard to log, never a stray read.
void CheckIndex(std::int32_t index, std::size_t size, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        throw std::out_of_range(std::string("ToyBag: bag index ") + std::to_string(index) +
                                " is outside the " + std::to_string(size) + " " + what);
    }
}

}  // namespace

Ref<ToyBag>& ToyBag::instance() {
    static Ref<ToyBag> registered;
    return registered;
}

ToyBag* ToyBag::Instance() {
    // The reference gives null once its bag is gone, and the search below then registers another.
    if (ToyBag* bag = instance().Get()) {
        return bag;
    }
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    ToyBag* found = Engine::Current().Find<ToyBag>();
    instance() = Ref<ToyBag>(found);
    return found;
}

ToyBag& ToyBag::Required() {
    ToyBag* bag = Instance();
    if (!bag) {
        throw std::logic_error("ToyBag: no toy bag in the loaded scenes");
    }
    return *bag;
}

std::int32_t ToyBag::GetToyMaxCount() {
    return Required().toyMaxCount;
}

SpriteRef ToyBag::GetToySprite(std::int32_t index) {
    ToyBag& bag = Required();
    CheckIndex(index, bag.toyAssets.size(), "toy pictures");
    return bag.toyAssets[static_cast<std::size_t>(index)];
}

std::int32_t ToyBag::GetToygetCount(std::int32_t index) {
    ToyBag& bag = Required();
    CheckIndex(index, bag.toyGetCounter.size(), "toy counters");
    return bag.toyGetCounter[static_cast<std::size_t>(index)];
}

void ToyBag::SetToygetCount(std::int32_t index) {
    ToyBag& bag = Required();
    CheckIndex(index, bag.toyGetCounter.size(), "toy counters");
    ++bag.toyGetCounter[static_cast<std::size_t>(index)];
}

void ToyBag::ReadFields(FieldReader& fields) {
    fields.Optional("toyMaxCount", toyMaxCount);
    if (toyMaxCount < 0) {
        fields.Fail("toyMaxCount", "must not be negative");
    }
    // A missing list is a short list: the creation reports it like any other mismatch.
    if (fields.Has("toyAssets")) {
        toyAssets = fields.AssetList<Sprite>("toyAssets");
    }
}

void ToyBag::OnCreate() {
    ToyBag* registered = instance().Get();
    // A second bag destroys its own object and returns before registering, so the first bag's
    // counters are not reset.
    if (registered && registered != this) {
        GetEngine().Destroy(Object());
        return;
    }
    instance() = Ref<ToyBag>(this);
    Object().KeepAlive();
    // Counters follow toyMaxCount, not the picture list. With a count of 8 and 6 pictures, index 6
    // has a counter but GetToySprite throws for it; the mismatch is only logged.
    toyGetCounter.assign(static_cast<std::size_t>(toyMaxCount), 0);
    if (static_cast<std::size_t>(toyMaxCount) != toyAssets.size()) {
        GetEngine().GetLog().Error("toy数量不匹配");
    }
}

void ToyBag::OnDestroyed() {
    // A duplicate is destroyed while the first bag is registered, so only the registered bag may
    // clear the reference.
    if (instance().Get() == this) {
        instance() = Ref<ToyBag>();
    }
}
