/*
 * Answers each request for a class, field, method or object by throwing a JavaError that names
 * what was asked for. As no call hands out a reference, there is nothing to keep or to free, and
 * Release does nothing.
 */
#include "platform/java/NoJavaBridge.h"

namespace platform {

namespace {
// Being noreturn, it lets the methods below that have a return type end without a return
// statement.
[[noreturn]] void NoHost(const std::string& what) {
    throw JavaError("no Java host in this build: " + what);
}
}  // namespace

JavaRef NoJavaBridge::OpenClass(const std::string& name) {
    NoHost("class " + name);
}

JavaRef NoJavaBridge::GetStaticObjectField(JavaRef /*javaClass*/, const std::string& field) {
    NoHost("field " + field);
}

std::string NoJavaBridge::GetStaticStringField(JavaRef /*javaClass*/, const std::string& field) {
    NoHost("field " + field);
}

void NoJavaBridge::CallVoidMethod(JavaRef /*object*/, const std::string& method,
                                  const std::optional<std::string>& /*arg*/) {
    NoHost("method " + method);
}

void NoJavaBridge::CallVoidMethodWithObject(JavaRef /*object*/, const std::string& method,
                                            JavaRef /*arg*/) {
    NoHost("method " + method);
}

JavaRef NoJavaBridge::CallObjectMethod(JavaRef /*object*/, const std::string& method,
                                       const std::optional<std::string>& /*arg*/) {
    NoHost("method " + method);
}

bool NoJavaBridge::GetBoolField(JavaRef /*object*/, const std::string& field) {
    NoHost("field " + field);
}

float NoJavaBridge::GetFloatField(JavaRef /*object*/, const std::string& field) {
    NoHost("field " + field);
}

JavaRef NoJavaBridge::NewObject(const std::string& className) {
    NoHost("class " + className);
}

// Must not throw like the others: it is noexcept and LocalRef's destructor calls it, so an
// exception here would end the program.
void NoJavaBridge::Release(JavaRef /*ref*/) noexcept {}

}  // namespace platform
