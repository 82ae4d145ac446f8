/*
 * Carries the game's calls into Java over JNI. Each public operation but Release runs inside
 * Operation, which attaches the thread, opens a local reference frame and turns failures into
 * logged JavaErrors. Java objects leave an operation only as JavaRef ids, which stand for global
 * references in held_; mutex_ guards that table, so ids can be used from several threads. Calls
 * and field reads first look the member up by reflection and check its type, because JNI itself
 * does not check it.
 */
#include "platform/java/JniBridge.h"

#include "platform/core/Engine.h"
#include "platform/java/HostInbox.h"
#include "platform/java/HostNames.h"
#include "platform/java/JniException.h"
#include "platform/java/JniHostEntry.h"
#include "platform/java/JniLocalFrame.h"
#include "platform/java/JniText.h"

namespace platform {

namespace {

// Local references one operation holds at most at a time (its lookups open frames of their own).
constexpr jint kOperationFrame = 16;

using Type = JniReflection::Type;

// Detaches a thread the bridge attached, when the thread ends.
struct ThreadAttachment {
    // Null until Env attaches this thread, so a thread the VM already knew is not detached here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};
// One per thread, because JNI attaches and detaches threads one by one and a thread must detach
// itself.
thread_local ThreadAttachment t_attachment;

}  // namespace

// A missing player class or a failed Bind is logged and does not stop the construction, so the
// game can still call Java. The inbox must already be installed in the engine, since HostInbox::Of
// throws without it.
JniBridge::JniBridge(Engine& engine, JavaVM& vm) : log_(engine.GetLog()), vm_(vm) {
    JNIEnv& env = Env();
    reflection_ = std::make_unique<JniReflection>(env);
    try {
        JniLocalFrame frame(env, 4);
        jclass player = reflection_->LoadClass(env, host_names::kPlayerClass, nullptr);
        jobject loader = reflection_->LoaderOf(env, player);
        // The local reference ends with the frame, so the loader is kept as a global one for later
        // operations on any thread. It is stored before Bind, and so stays usable when Bind
        // throws.
        loader_ = loader ? env.NewGlobalRef(loader) : nullptr;
        JniHostEntry::Bind(env, player);
        hostCanCall_ = true;
    } catch (const JavaError& error) {
        log_.Warning(std::string("Java bridge: the host cannot call the game: ") + error.what());
    }
    inbox_ = HostInbox::Of(engine).Queue();
    JniHostEntry::Connect(inbox_);
}

JniBridge::~JniBridge() {
    JniHostEntry::Disconnect(inbox_.get());
    try {
        JNIEnv& env = Env();
        const std::lock_guard lock(mutex_);
        // References the callers never released are given back here, as the VM would otherwise
        // keep their objects alive.
        for (const auto& [id, ref] : held_) {
            env.DeleteGlobalRef(ref);
        }
        if (loader_) {
            env.DeleteGlobalRef(loader_);
        }
    } catch (const JavaError&) {
        // A thread that cannot attach cannot release; the VM keeps what was left.
    }
}

JNIEnv& JniBridge::Env() {
    JNIEnv* env = nullptr;
    // GetEnv succeeds only on a thread that is attached, so the attaching below happens at most
    // once for each attachment.
    if (vm_.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        return *env;
    }
    // A daemon attachment does not make the VM wait for this thread when it shuts down.
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("surprise-eggs native"), nullptr};
#ifdef __ANDROID__
    // Android's jni.h takes a JNIEnv** here where the JDK's takes a void**, so each needs its own
    // call.
    const jint attached = vm_.AttachCurrentThreadAsDaemon(&env, &args);
#else
    const jint attached = vm_.AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args);
#endif
    if (attached != JNI_OK || !env) {
        throw JavaError("this thread cannot attach to the Java VM");
    }
    // Set only after an attachment made here, which leaves the thread's detaching to t_attachment.
    t_attachment.vm = &vm_;
    return *env;
}

// Runs one operation with an attached thread and a local frame. A JavaError is logged and passed
// on as it is; other standard exceptions are logged and become a JavaError that begins with the
// operation's description. The operation must return a plain value or a kept reference, because
// its local references end with the frame.
template <class F>
auto JniBridge::Operation(const std::string& what, F&& operation)
    -> decltype(operation(std::declval<JNIEnv&>())) {
    try {
        JNIEnv& env = Env();
        JniLocalFrame frame(env, kOperationFrame);
        return operation(env);
    } catch (const JavaError& error) {
        log_.Warning(std::string("Java bridge: ") + error.what());
        throw;
    } catch (const std::exception& error) {
        log_.Warning("Java bridge: " + what + ": " + error.what());
        throw JavaError(what + ": " + error.what());
    }
}

// Makes a local reference outlive its frame and gives it an id. NewGlobalRef also returns null for
// a null object, so callers check for null first to report it properly.
JavaRef JniBridge::Keep(JNIEnv& env, jobject local) {
    jobject global = env.NewGlobalRef(local);
    if (!global) {
        throw JavaError("no room for another global reference");
    }
    const std::lock_guard lock(mutex_);
    const JavaRef ref{nextId_++};
    held_.emplace(ref.id, global);
    return ref;
}

// The lock covers the lookup only. The returned reference stays valid until its Release, so a
// reference must not be released while an operation still uses it.
jobject JniBridge::Held(JavaRef ref, const std::string& what) const {
    const std::lock_guard lock(mutex_);
    auto it = held_.find(ref.id);
    if (it == held_.end()) {
        throw JavaError(what + ": the reference is not held (released, or never handed out)");
    }
    return it->second;
}

jclass JniBridge::HeldClass(JNIEnv& env, JavaRef ref, const std::string& what) const {
    jobject object = Held(ref, what);
    // The static field calls of JNI need a real class, and the cast below would not notice an
    // ordinary object.
    if (!reflection_->IsClass(env, object)) {
        throw JavaError(what + ": the reference is an object, not a class");
    }
    return static_cast<jclass>(object);
}

int JniBridge::HeldReferences() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(held_.size());
}

JavaRef JniBridge::OpenClass(const std::string& name) {
    return Operation("class " + name, [&](JNIEnv& env) {
        return Keep(env, reflection_->LoadClass(env, name, loader_));
    });
}

JavaRef JniBridge::GetStaticObjectField(JavaRef javaClass, const std::string& field) {
    return Operation("static field " + field, [&](JNIEnv& env) {
        jclass type = HeldClass(env, javaClass, "static field " + field);
        const JniReflection::Field found = reflection_->FindField(env, type, field);
        const std::string what = "static field " + field + " of " + reflection_->NameOf(env, type);
        // Reading with the wrong kind of field id is undefined in JNI, so the kind is checked
        // before the read.
        if (!found.isStatic || found.type != Type::Object) {
            throw JavaError(what + " is not a static object field (" + found.typeName + ")");
        }
        jobject value = env.GetStaticObjectField(type, found.id);
        if (!value) {
            throw JavaError(what + " is null");
        }
        return Keep(env, value);
    });
}

std::string JniBridge::GetStaticStringField(JavaRef javaClass, const std::string& field) {
    return Operation("static field " + field, [&](JNIEnv& env) {
        jclass type = HeldClass(env, javaClass, "static field " + field);
        const JniReflection::Field found = reflection_->FindField(env, type, field);
        const std::string what = "static field " + field + " of " + reflection_->NameOf(env, type);
        // The type is compared by name because the read gives a plain jobject, and the cast to
        // jstring checks nothing.
        if (!found.isStatic || found.typeName != "java.lang.String") {
            throw JavaError(what + " is not a static text field (" + found.typeName + ")");
        }
        auto value = static_cast<jstring>(env.GetStaticObjectField(type, found.id));
        if (!value) {
            throw JavaError(what + " is null");
        }
        return jni_text::FromJavaString(env, value);
    });
}

// No text means a call without argument, while an empty text is still passed as one argument. The
// string made is a local reference of the running operation.
JniReflection::Argument JniBridge::TextArgument(JNIEnv& env, const std::optional<std::string>& text,
                                                const std::string& method) {
    if (!text) {
        return {};
    }
    jstring value = jni_text::NewJavaString(env, *text);
    ThrowIfJavaException(env, "the argument of " + method);
    return {JniReflection::Argument::Kind::Text, value};
}

// Finds the method by its name and argument, calls it and returns its result, or null for a method
// without an object result. The result is a local reference, so CallObjectMethod keeps it before
// the frame ends.
jobject JniBridge::Invoke(JNIEnv& env, JavaRef object, const std::string& method,
                          const JniReflection::Argument& arg, bool wantObject) {
    jobject target = Held(object, "method " + method);
    const JniReflection::Method found = reflection_->FindMethod(env, target, method, arg);
    const std::string what =
        "method " + method + " of " + reflection_->NameOf(env, env.GetObjectClass(target));
    // Checked before the call, so a method of the wrong kind is not run for its side effects.
    if (wantObject && found.result != Type::Object) {
        throw JavaError(what + " returns " + found.resultName + ", not an object");
    }
    // A method takes one argument at most, so a single jvalue serves as the whole argument array.
    jvalue value{};
    value.l = arg.value;
    const jvalue* args = arg.kind == JniReflection::Argument::Kind::None ? nullptr : &value;
    jobject result = nullptr;
    // Each result type has its own call; a result the caller does not want is dropped.
    switch (found.result) {
        case Type::Void:
            env.CallVoidMethodA(target, found.id, args);
            break;
        case Type::Object:
            result = env.CallObjectMethodA(target, found.id, args);
            break;
        case Type::Boolean:
            env.CallBooleanMethodA(target, found.id, args);
            break;
        case Type::Byte:
            env.CallByteMethodA(target, found.id, args);
            break;
        case Type::Char:
            env.CallCharMethodA(target, found.id, args);
            break;
        case Type::Short:
            env.CallShortMethodA(target, found.id, args);
            break;
        case Type::Int:
            env.CallIntMethodA(target, found.id, args);
            break;
        case Type::Long:
            env.CallLongMethodA(target, found.id, args);
            break;
        case Type::Float:
            env.CallFloatMethodA(target, found.id, args);
            break;
        case Type::Double:
            env.CallDoubleMethodA(target, found.id, args);
            break;
    }
    // The exception is checked first, since a result means nothing after a throw and most JNI
    // calls are not allowed while one is pending. A throw is thus not reported as a null result.
    ThrowIfJavaException(env, what);
    if (wantObject && !result) {
        throw JavaError(what + " returned null");
    }
    return result;
}

void JniBridge::CallVoidMethod(JavaRef object, const std::string& method,
                               const std::optional<std::string>& arg) {
    Operation("method " + method, [&](JNIEnv& env) {
        Invoke(env, object, method, TextArgument(env, arg, method), false);
    });
}

void JniBridge::CallVoidMethodWithObject(JavaRef object, const std::string& method, JavaRef arg) {
    Operation("method " + method, [&](JNIEnv& env) {
        const JniReflection::Argument argument{JniReflection::Argument::Kind::Object,
                                               Held(arg, "the argument of " + method)};
        Invoke(env, object, method, argument, false);
    });
}

JavaRef JniBridge::CallObjectMethod(JavaRef object, const std::string& method,
                                    const std::optional<std::string>& arg) {
    return Operation("method " + method, [&](JNIEnv& env) {
        return Keep(env, Invoke(env, object, method, TextArgument(env, arg, method), true));
    });
}

// The types must match exactly: an int field asked for as a float is refused, not converted.
jfieldID JniBridge::InstanceField(JNIEnv& env, jobject target, const std::string& field,
                                  JniReflection::Type type, const char* typeName) {
    jclass objectClass = env.GetObjectClass(target);
    const JniReflection::Field found = reflection_->FindField(env, objectClass, field);
    if (found.isStatic || found.type != type) {
        throw JavaError("field " + field + " of " + reflection_->NameOf(env, objectClass) +
                        " is not a " + typeName + " field of the object (" + found.typeName + ")");
    }
    return found.id;
}

bool JniBridge::GetBoolField(JavaRef object, const std::string& field) {
    return Operation("field " + field, [&](JNIEnv& env) {
        jobject target = Held(object, "field " + field);
        return env.GetBooleanField(
                   target, InstanceField(env, target, field, Type::Boolean, "boolean")) == JNI_TRUE;
    });
}

float JniBridge::GetFloatField(JavaRef object, const std::string& field) {
    return Operation("field " + field, [&](JNIEnv& env) {
        jobject target = Held(object, "field " + field);
        return static_cast<float>(
            env.GetFloatField(target, InstanceField(env, target, field, Type::Float, "float")));
    });
}

JavaRef JniBridge::NewObject(const std::string& className) {
    return Operation("new " + className, [&](JNIEnv& env) {
        jclass type = reflection_->LoadClass(env, className, loader_);
        // The constructor without arguments, the one kind this bridge creates objects with.
        jmethodID constructor = env.GetMethodID(type, "<init>", "()V");
        // A missing constructor leaves a Java exception pending, which must be dealt with before
        // NewObject is called.
        ThrowIfJavaException(env, "the constructor of " + className);
        jobject made = env.NewObject(type, constructor);
        ThrowIfJavaException(env, "new " + className);
        return Keep(env, made);
    });
}

// An id that is not held is ignored, so releasing the same reference twice does no harm.
void JniBridge::Release(JavaRef ref) noexcept {
    jobject global = nullptr;
    {
        const std::lock_guard lock(mutex_);
        auto it = held_.find(ref.id);
        if (it == held_.end()) {
            return;
        }
        global = it->second;
        // Erased under the lock, so of two threads releasing the same id only one deletes the
        // global reference. The JNI call then runs without the lock.
        held_.erase(it);
    }
    // Env can throw, and an exception leaving a noexcept function would end the program.
    try {
        Env().DeleteGlobalRef(global);
    } catch (...) {
        // A thread that cannot attach cannot release; the VM keeps the object.
    }
}

}  // namespace platform
