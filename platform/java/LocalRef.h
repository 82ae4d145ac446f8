#pragma once

#include "platform/java/JavaBridge.h"

namespace platform {

// Owns one reference of the bridge and releases it when it goes out of scope, so a reference
// is released also when a later call fails. References held in one scope are released in the
// reverse order of taking them.
class LocalRef {
public:
    LocalRef(JavaBridge& bridge, JavaRef ref) noexcept : bridge_(&bridge), ref_(ref) {}
    ~LocalRef() { Reset(); }
    LocalRef(LocalRef&& other) noexcept : bridge_(other.bridge_), ref_(other.ref_) {
        other.ref_ = {};
    }
    LocalRef& operator=(LocalRef&& other) noexcept;
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    // The reference, for calls on the bridge.
    JavaRef Get() const { return ref_; }
    // Releases the reference now.
    void Reset() noexcept;

private:
    JavaBridge* bridge_;
    JavaRef ref_;
};

}  // namespace platform
