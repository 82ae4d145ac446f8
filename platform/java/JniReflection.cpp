/*
 * Resolves Java classes, fields and methods by name by calling java.lang.reflect through JNI. The
 * constructor looks up the reflection classes and method IDs once, and the lookups then only read
 * them. A field is asked for directly by name, while a method is searched for among the public
 * methods of the object's class by name, modifiers and parameter. Both end in a plain JNI ID plus
 * the type's name and kind, which the caller needs to choose the matching JNI call. A Java
 * exception on the way leaves as a JavaError naming the member sought.
 */
#include "platform/java/JniReflection.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/java/JniException.h"
#include "platform/java/JniLocalFrame.h"
#include "platform/java/JniText.h"

namespace platform {

namespace {

// java.lang.reflect.Modifier.STATIC
constexpr jint kStaticModifier = 0x0008;

// The class found is a local reference that ends with this frame, so a global one is returned; the
// destructor releases it.
jclass GlobalClass(JNIEnv& env, const char* name) {
    JniLocalFrame frame(env, 2);
    jclass local = env.FindClass(name);
    ThrowIfJavaException(env, std::string("class ") + name);
    return static_cast<jclass>(env.NewGlobalRef(local));
}

// Method IDs are not references and need no release. They stay valid while their class is loaded,
// which the global class references ensure.
jmethodID MethodOf(JNIEnv& env, jclass type, const char* name, const char* signature,
                   bool isStatic = false) {
    jmethodID id = isStatic ? env.GetStaticMethodID(type, name, signature)
                            : env.GetMethodID(type, name, signature);
    ThrowIfJavaException(env, std::string("reflection method ") + name);
    return id;
}

// Used only in error messages, giving for example "method show(a text) of" and the class name.
std::string ArgumentText(const JniReflection::Argument& arg) {
    switch (arg.kind) {
        case JniReflection::Argument::Kind::None:
            return "()";
        case JniReflection::Argument::Kind::Text:
            return "(a text)";
        case JniReflection::Argument::Kind::Object:
            return "(an object)";
    }
    return "";
}

}  // namespace

JniReflection::JniReflection(JNIEnv& env) {
    // The VM is kept rather than env, because a JNIEnv belongs to one thread and the destructor
    // may run on another.
    env.GetJavaVM(&vm_);
    classClass_ = GlobalClass(env, "java/lang/Class");
    stringClass_ = GlobalClass(env, "java/lang/String");
    methodClass_ = GlobalClass(env, "java/lang/reflect/Method");
    fieldClass_ = GlobalClass(env, "java/lang/reflect/Field");
    classGetName_ = MethodOf(env, classClass_, "getName", "()Ljava/lang/String;");
    classGetMethods_ = MethodOf(env, classClass_, "getMethods", "()[Ljava/lang/reflect/Method;");
    classGetField_ =
        MethodOf(env, classClass_, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    classIsInstance_ = MethodOf(env, classClass_, "isInstance", "(Ljava/lang/Object;)Z");
    classIsAssignableFrom_ = MethodOf(env, classClass_, "isAssignableFrom", "(Ljava/lang/Class;)Z");
    classGetClassLoader_ =
        MethodOf(env, classClass_, "getClassLoader", "()Ljava/lang/ClassLoader;");
    // The overload that takes a loader is the one needed here, and it is static, unlike the other
    // methods looked up.
    classForName_ = MethodOf(env, classClass_, "forName",
                             "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;", true);
    methodGetName_ = MethodOf(env, methodClass_, "getName", "()Ljava/lang/String;");
    methodGetParameterTypes_ =
        MethodOf(env, methodClass_, "getParameterTypes", "()[Ljava/lang/Class;");
    methodGetReturnType_ = MethodOf(env, methodClass_, "getReturnType", "()Ljava/lang/Class;");
    methodGetModifiers_ = MethodOf(env, methodClass_, "getModifiers", "()I");
    fieldGetType_ = MethodOf(env, fieldClass_, "getType", "()Ljava/lang/Class;");
    fieldGetModifiers_ = MethodOf(env, fieldClass_, "getModifiers", "()I");
}

JniReflection::~JniReflection() {
    JNIEnv* env = nullptr;
    // GetEnv succeeds only on a thread already attached to the VM; it does not attach one. The
    // null checks below cover members that were not set.
    if (vm_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        for (jclass type : {classClass_, stringClass_, methodClass_, fieldClass_}) {
            if (type) {
                env->DeleteGlobalRef(type);
            }
        }
    }
}

// Class.getName gives primitives their keyword, so "int" becomes Type::Int. Other names, such as
// "java.lang.String" or the array name "[I", become Type::Object.
JniReflection::Type JniReflection::TypeOfName(const std::string& name) {
    static const std::array<std::pair<const char*, Type>, 9> kPrimitives = {{
        {"void", Type::Void},
        {"boolean", Type::Boolean},
        {"byte", Type::Byte},
        {"char", Type::Char},
        {"short", Type::Short},
        {"int", Type::Int},
        {"long", Type::Long},
        {"float", Type::Float},
        {"double", Type::Double},
    }};
    for (const auto& [primitive, type] : kPrimitives) {
        if (name == primitive) {
            return type;
        }
    }
    return Type::Object;
}

std::string JniReflection::NameOf(JNIEnv& env, jclass type) const {
    JniLocalFrame frame(env, 2);
    auto name = static_cast<jstring>(env.CallObjectMethod(type, classGetName_));
    ThrowIfJavaException(env, "the name of a class");
    // The text is converted before the frame closes and releases the Java string.
    return jni_text::FromJavaString(env, name);
}

bool JniReflection::IsClass(JNIEnv& env, jobject object) const {
    // JNI's IsInstanceOf answers true for a null object, so null counts as a class here.
    return env.IsInstanceOf(object, classClass_);
}

JniReflection::Field JniReflection::FindField(JNIEnv& env, jclass type,
                                              const std::string& name) const {
    JniLocalFrame frame(env, 8);
    // Built before the lookup starts, since NameOf makes Java calls of its own and these must not
    // run with an exception pending. For the same reason the steps below check for an exception
    // before going on.
    const std::string what = "field " + name + " of " + NameOf(env, type);
    jstring javaName = jni_text::NewJavaString(env, name);
    ThrowIfJavaException(env, what);
    jobject field = env.CallObjectMethod(type, classGetField_, javaName);
    ThrowIfJavaException(env, what);
    const jint modifiers = env.CallIntMethod(field, fieldGetModifiers_);
    ThrowIfJavaException(env, what);
    auto fieldType = static_cast<jclass>(env.CallObjectMethod(field, fieldGetType_));
    ThrowIfJavaException(env, what);

    Field found;
    found.typeName = NameOf(env, fieldType);
    found.type = TypeOfName(found.typeName);
    // For example, public static final is 0x0019, and 0x0019 & 0x0008 is 0x0008, so the field is
    // static; plain public, 0x0001, gives 0.
    found.isStatic = (modifiers & kStaticModifier) != 0;
    found.id = env.FromReflectedField(field);
    ThrowIfJavaException(env, what);
    return found;
}

JniReflection::Method JniReflection::FindMethod(JNIEnv& env, jobject object,
                                                const std::string& name,
                                                const Argument& arg) const {
    JniLocalFrame frame(env, 8);
    // The search uses the object's runtime class, not a declared type, and the object must not be
    // null. For a java.lang.Class object it therefore sees the methods of Class itself.
    jclass type = env.GetObjectClass(object);
    const std::string what = "method " + name + ArgumentText(arg) + " of " + NameOf(env, type);
    auto methods = static_cast<jobjectArray>(env.CallObjectMethod(type, classGetMethods_));
    ThrowIfJavaException(env, what);
    const jsize count = env.GetArrayLength(methods);
    const jsize wantedParameters = arg.kind == Argument::Kind::None ? 0 : 1;

    for (jsize i = 0; i < count; ++i) {
        // Each candidate in a frame of its own, so the search holds a handful of references
        // however many methods the class has.
        JniLocalFrame candidate(env, 8);
        jobject method = env.GetObjectArrayElement(methods, i);
        ThrowIfJavaException(env, what);
        auto methodName = static_cast<jstring>(env.CallObjectMethod(method, methodGetName_));
        ThrowIfJavaException(env, what);
        // The name is compared first, so that most methods are passed over before the further
        // reflection calls are made.
        if (jni_text::FromJavaString(env, methodName) != name) {
            continue;
        }
        const jint modifiers = env.CallIntMethod(method, methodGetModifiers_);
        ThrowIfJavaException(env, what);
        if ((modifiers & kStaticModifier) != 0) {
            continue;
        }
        auto parameters =
            static_cast<jobjectArray>(env.CallObjectMethod(method, methodGetParameterTypes_));
        ThrowIfJavaException(env, what);
        if (env.GetArrayLength(parameters) != wantedParameters) {
            continue;
        }
        if (wantedParameters == 1) {
            auto parameter = static_cast<jclass>(env.GetObjectArrayElement(parameters, 0));
            ThrowIfJavaException(env, what);
            // A text fits a parameter of type String or one of its supertypes, such as Object or
            // CharSequence; its value is not looked at, so a null text can match too. An object is
            // tested by value: isInstance answers false for null and for primitive parameter
            // types, so neither finds a method here.
            const jboolean fits =
                arg.kind == Argument::Kind::Text
                    ? env.CallBooleanMethod(parameter, classIsAssignableFrom_, stringClass_)
                    : env.CallBooleanMethod(parameter, classIsInstance_, arg.value);
            ThrowIfJavaException(env, what);
            if (!fits) {
                continue;
            }
        }
        auto result = static_cast<jclass>(env.CallObjectMethod(method, methodGetReturnType_));
        ThrowIfJavaException(env, what);
        Method found;
        found.resultName = NameOf(env, result);
        found.result = TypeOfName(found.resultName);
        found.id = env.FromReflectedMethod(method);
        ThrowIfJavaException(env, what);
        // The first method to pass the checks is taken, with no ranking among overloads. The ID
        // stays usable after both frames close, as it is not a local reference.
        return found;
    }
    throw JavaError(what + ": no such public method");
}

// No frame is opened here: the class is returned as a local reference, which belongs to the
// caller's frame.
jclass JniReflection::LoadClass(JNIEnv& env, const std::string& dottedName, jobject loader) const {
    const std::string what = "class " + dottedName;
    if (!loader) {
        std::string slashed = dottedName;
        // FindClass expects slashes, so "java.lang.String" becomes "java/lang/String";
        // Class.forName below takes the dotted form.
        std::replace(slashed.begin(), slashed.end(), '.', '/');
        jclass found = env.FindClass(slashed.c_str());
        ThrowIfJavaException(env, what);
        return found;
    }
    jstring javaName = jni_text::NewJavaString(env, dottedName);
    ThrowIfJavaException(env, what);
    auto found = static_cast<jclass>(
        env.CallStaticObjectMethod(classClass_, classForName_, javaName, JNI_TRUE, loader));
    // Deleting a local reference is among the calls JNI permits with an exception pending, so this
    // can come before the check and also happens on failure.
    env.DeleteLocalRef(javaName);
    ThrowIfJavaException(env, what);
    return found;
}

jobject JniReflection::LoaderOf(JNIEnv& env, jclass type) const {
    // Java may answer null for a class of the bootstrap loader. LoadClass takes a null loader as
    // the request to use FindClass.
    jobject loader = env.CallObjectMethod(type, classGetClassLoader_);
    ThrowIfJavaException(env, "the loader of a class");
    return loader;
}

}  // namespace platform
