/*
 * Passes a bridge reference from one owner to another and empties the source, so that it is
 * released only once.
 */
#include "platform/java/LocalRef.h"

namespace platform {

LocalRef& LocalRef::operator=(LocalRef&& other) noexcept {
    if (this != &other) {
        Reset();
        bridge_ = other.bridge_;
        ref_ = other.ref_;
        other.ref_ = {};
    }
    return *this;
}

void LocalRef::Reset() noexcept {
    if (ref_) {
        bridge_->Release(ref_);
        ref_ = {};
    }
}

}  // namespace platform
