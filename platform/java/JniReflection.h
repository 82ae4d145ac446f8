#pragma once

#include <jni.h>

#include <string>

#include "platform/java/JavaBridge.h"

namespace platform {

// Finds fields and methods of Java classes by name through java.lang.reflect, so that callers
// name a member without its type signature: a field's type and a method's parameter and result
// types come from the class itself. Only public members are found, as the host declares them.
// Every lookup runs in its own frame of local references and throws JavaError when the member
// is not there or does not fit.
class JniReflection {
public:
    // The kinds of value a field or a method result may have.
    enum class Type { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, Object };

    struct Field {
        jfieldID id = nullptr;
        Type type = Type::Object;
        std::string typeName;  // as Java names it: "boolean", "java.lang.String", ...
        bool isStatic = false;
    };
    struct Method {
        jmethodID id = nullptr;
        Type result = Type::Void;
        std::string resultName;
    };
    // The one argument of a call: none, a text (a Java string) or an object.
    struct Argument {
        enum class Kind { None, Text, Object };
        Kind kind = Kind::None;
        jobject value = nullptr;
    };

    // Looks up the reflection API once; throws JavaError if the VM lacks it.
    explicit JniReflection(JNIEnv& env);
    ~JniReflection();
    JniReflection(const JniReflection&) = delete;
    JniReflection& operator=(const JniReflection&) = delete;

    // The public field of the class (declared there or inherited).
    Field FindField(JNIEnv& env, jclass type, const std::string& name) const;
    // The public instance method of the object's class that takes the argument: none, a text
    // (a parameter a String fits) or an object (a parameter the object is an instance of).
    Method FindMethod(JNIEnv& env, jobject object, const std::string& name,
                      const Argument& arg) const;
    // The class of the name, loaded through the loader (the app's, so every thread finds the
    // app's classes), or through JNI's own lookup when there is no loader.
    jclass LoadClass(JNIEnv& env, const std::string& dottedName, jobject loader) const;
    // The loader of a class.
    jobject LoaderOf(JNIEnv& env, jclass type) const;
    // Whether the object is a java.lang.Class.
    bool IsClass(JNIEnv& env, jobject object) const;
    // The Java name of a class ("com.surpriseeggs.app.GameActivity").
    std::string NameOf(JNIEnv& env, jclass type) const;

private:
    static Type TypeOfName(const std::string& name);

    jclass classClass_ = nullptr;
    jclass stringClass_ = nullptr;
    jclass methodClass_ = nullptr;
    jclass fieldClass_ = nullptr;
    jmethodID classGetName_ = nullptr;
    jmethodID classGetMethods_ = nullptr;
    jmethodID classGetField_ = nullptr;
    jmethodID classIsInstance_ = nullptr;
    jmethodID classIsAssignableFrom_ = nullptr;
    jmethodID classGetClassLoader_ = nullptr;
    jmethodID classForName_ = nullptr;
    jmethodID methodGetName_ = nullptr;
    jmethodID methodGetParameterTypes_ = nullptr;
    jmethodID methodGetReturnType_ = nullptr;
    jmethodID methodGetModifiers_ = nullptr;
    jmethodID fieldGetType_ = nullptr;
    jmethodID fieldGetModifiers_ = nullptr;
    JavaVM* vm_ = nullptr;
};

}  // namespace platform
