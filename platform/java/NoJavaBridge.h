#pragma once

#include "platform/java/JavaBridge.h"

namespace platform {

// The bridge of a build without a Java host (the desktop): no class opens, so every caller's
// error handling turns its host call into nothing.
class NoJavaBridge final : public JavaBridge {
public:
    JavaRef OpenClass(const std::string& name) override;
    JavaRef GetStaticObjectField(JavaRef javaClass, const std::string& field) override;
    std::string GetStaticStringField(JavaRef javaClass, const std::string& field) override;
    void CallVoidMethod(JavaRef object, const std::string& method,
                        const std::optional<std::string>& arg) override;
    void CallVoidMethodWithObject(JavaRef object, const std::string& method, JavaRef arg) override;
    JavaRef CallObjectMethod(JavaRef object, const std::string& method,
                             const std::optional<std::string>& arg) override;
    bool GetBoolField(JavaRef object, const std::string& field) override;
    float GetFloatField(JavaRef object, const std::string& field) override;
    JavaRef NewObject(const std::string& className) override;
    void Release(JavaRef ref) noexcept override;
};

}  // namespace platform
