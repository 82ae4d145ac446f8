#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;

// A failed bridge operation: a class, field or method that is not there, a call that threw
// in Java, or no Java host at all.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reference to a Java class or object held by the bridge. Every reference a call returns
// must be released once (see LocalRef); 0 is no reference.
struct JavaRef {
    std::uint32_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(JavaRef a, JavaRef b) = default;
};

// The game's way into the Java side of an Android app. Members are named without type
// signatures; a JNI backend finds their types by reflection. Every operation throws JavaError
// when it fails. A backend is an engine system, added by the app (or a test); without one the
// engine has no Java host and every operation fails.
class JavaBridge : public EngineSystem {
public:
    // The bridge added to the engine, or the backend without a host when none was added.
    static JavaBridge& Of(Engine& engine);

    // Opens a Java class by its dotted name.
    virtual JavaRef OpenClass(const std::string& name) = 0;
    // Reads an object held by a static field of a class.
    virtual JavaRef GetStaticObjectField(JavaRef javaClass, const std::string& field) = 0;
    // Reads a static text field of a class.
    virtual std::string GetStaticStringField(JavaRef javaClass, const std::string& field) = 0;
    // Calls a method without result, with one text argument or none.
    virtual void CallVoidMethod(JavaRef object, const std::string& method,
                                const std::optional<std::string>& arg) = 0;
    // Calls a method without result with one object argument (a reference this bridge gave).
    virtual void CallVoidMethodWithObject(JavaRef object, const std::string& method,
                                          JavaRef arg) = 0;
    // Calls a method that returns an object, with one text argument or none.
    virtual JavaRef CallObjectMethod(JavaRef object, const std::string& method,
                                     const std::optional<std::string>& arg) = 0;
    // Reads a boolean field of an object.
    virtual bool GetBoolField(JavaRef object, const std::string& field) = 0;
    // Reads a float field of an object.
    virtual float GetFloatField(JavaRef object, const std::string& field) = 0;
    // Creates an object of a class by its constructor without arguments.
    virtual JavaRef NewObject(const std::string& className) = 0;
    // Releases a reference; never fails.
    virtual void Release(JavaRef ref) noexcept = 0;
};

}  // namespace platform
