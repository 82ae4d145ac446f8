/*
 * Answers the bridge's Java calls from in-memory tables, with no virtual machine behind them. A
 * caller normally starts at OpenClass, trades the class reference for the activity through
 * GetStaticObjectField, and then calls methods or reads fields on it. Each reference is a number
 * that Hand enters in held_ with its kind, and KindOf checks it there on later use until Release
 * takes it out. Failures surface as JavaError, except in Release, which can only count them.
 */
#include "tests/support/FakeJavaHost.h"

#include "platform/java/HostInbox.h"
#include "platform/java/HostNames.h"

using platform::HostInbox;
using platform::JavaError;
using platform::JavaRef;
namespace host_names = platform::host_names;

// A stored false is a field that is present, while no value removes the entry, so GetBoolField
// throws instead of returning false.
void FakeJavaHost::SetBoolField(const std::string& field, std::optional<bool> value) {
    if (value) {
        boolFields_[field] = *value;
    } else {
        boolFields_.erase(field);
    }
}

void FakeJavaHost::SetFloatField(const std::string& field, std::optional<float> value) {
    if (value) {
        floatFields_[field] = *value;
    } else {
        floatFields_.erase(field);
    }
}

std::vector<std::string> FakeJavaHost::Methods() const {
    std::vector<std::string> names;
    for (const MethodCall& call : calls_) {
        names.push_back(call.method);
    }
    return names;
}

void FakeJavaHost::Deliver(const std::string& objectName, const std::string& operation,
                           const std::string& arg) {
    HostInbox::Of(engine_).Post(objectName, operation, arg);
}

// Ids count up from 1 and are not reused after a release, so a stale reference is recognised
// instead of matching a newer object.
JavaRef FakeJavaHost::Hand(Kind kind) {
    const JavaRef ref{nextId_++};
    held_.emplace(ref.id, kind);
    return ref;
}

FakeJavaHost::Kind FakeJavaHost::KindOf(JavaRef ref, const std::string& what) const {
    auto it = held_.find(ref.id);
    if (it == held_.end()) {
        throw JavaError(what + ": the reference is not held");
    }
    return it->second;
}

JavaRef FakeJavaHost::OpenClass(const std::string& name) {
    if (name != host_names::kPlayerClass) {
        throw JavaError("ClassNotFoundException: " + name);
    }
    return Hand(Kind::PlayerClass);
}

JavaRef FakeJavaHost::GetStaticObjectField(JavaRef javaClass, const std::string& field) {
    // KindOf runs first, so a reference that is not held is reported as such before the field name
    // is looked at.
    if (KindOf(javaClass, field) != Kind::PlayerClass ||
        field != host_names::kCurrentActivityField) {
        throw JavaError("NoSuchFieldError: " + field);
    }
    return Hand(Kind::Activity);
}

std::string FakeJavaHost::GetStaticStringField(JavaRef javaClass, const std::string& field) {
    if (KindOf(javaClass, field) != Kind::PlayerClass || field != host_names::kPlatformNameField ||
        !platformName_) {
        throw JavaError("NoSuchFieldError: " + field);
    }
    return *platformName_;
}

void FakeJavaHost::CallMethod(JavaRef object, const std::string& method,
                              const std::optional<std::string>& arg,
                              std::optional<std::string> objectArgClass) {
    // Checked before the call is recorded: a call on the class reference throws and leaves no
    // entry in calls_.
    if (KindOf(object, method) == Kind::PlayerClass) {
        throw JavaError("NoSuchMethodError: " + method + " on a class");
    }
    // Recorded before the simulated failure, so a test can still see which calls were attempted on
    // a failing host.
    calls_.push_back({method, arg, std::move(objectArgClass)});
    if (methodsFail_) {
        throw JavaError("the host failed in " + method);
    }
}

void FakeJavaHost::CallVoidMethod(JavaRef object, const std::string& method,
                                  const std::optional<std::string>& arg) {
    CallMethod(object, method, arg);
}

void FakeJavaHost::CallVoidMethodWithObject(JavaRef object, const std::string& method,
                                            JavaRef arg) {
    // Called only for its throw: an argument that is not held stops the call before it is
    // recorded.
    KindOf(arg, method);
    // Only NewObject fills classOf_, so the activity or a CallObjectMethod result passed here is
    // recorded as java.lang.Object.
    auto made = classOf_.find(arg.id);
    CallMethod(object, method, std::nullopt,
               made != classOf_.end() ? made->second : std::string("java.lang.Object"));
}

JavaRef FakeJavaHost::CallObjectMethod(JavaRef object, const std::string& method,
                                       const std::optional<std::string>& arg) {
    // If this throws, no reference is handed out, so the caller has nothing to release.
    CallMethod(object, method, arg);
    return Hand(Kind::Object);
}

bool FakeJavaHost::GetBoolField(JavaRef object, const std::string& field) {
    auto it = boolFields_.find(field);
    if (KindOf(object, field) != Kind::Activity || it == boolFields_.end()) {
        throw JavaError("NoSuchFieldError: " + field);
    }
    return it->second;
}

float FakeJavaHost::GetFloatField(JavaRef object, const std::string& field) {
    auto it = floatFields_.find(field);
    // Unlike the boolean fields, these are served on plain objects as well as the activity; the
    // value depends on the name alone.
    if (KindOf(object, field) == Kind::PlayerClass || it == floatFields_.end()) {
        throw JavaError("NoSuchFieldError: " + field);
    }
    return it->second;
}

JavaRef FakeJavaHost::NewObject(const std::string& className) {
    created_.push_back(className);
    const JavaRef ref = Hand(Kind::Object);
    classOf_.emplace(ref.id, className);
    return ref;
}

void FakeJavaHost::Release(JavaRef ref) noexcept {
    // Counts bad releases too: releasing one reference twice gives releases_ 2 and badReleases_ 1.
    ++releases_;
    classOf_.erase(ref.id);
    if (held_.erase(ref.id) == 0) {
        ++badReleases_;
    }
}
