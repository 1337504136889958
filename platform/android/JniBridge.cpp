/*
 * Makes Java objects by class name and calls their methods from C++ values. JniBridge loads the
 * class through the given loader, runs its constructor and wraps the instance in a JniObject,
 * which shares the problem report and can therefore outlive the bridge. Call and CallString both
 * go through Invoke, which derives the signature from the arguments, looks up the method, converts
 * the values, calls and then checks for an exception. Each JNI step that fails is reported and
 * ends in a null or empty result.
 */
#include "platform/android/JniBridge.h"

#include <algorithm>
#include <vector>

namespace platform::android {

namespace {

// ClassLoader.loadClass expects dots, while JNI's FindClass expects slashes; "a/b/C" becomes
// "a.b.C".
std::string DottedName(std::string_view className) {
    std::string name(className);
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

// One argument as JNI passes it; a text becomes a local Java string.
jvalue ToJava(JNIEnv* env, const NativeValue& arg) {
    jvalue v{};
    // The member of the union set here must agree with the letter TypeOf gives for the same
    // alternative: 150 fills v.i and is announced as "I". A mismatch would make Java read the
    // wrong bits.
    struct Convert {
        JNIEnv* env;
        jvalue& v;
        void operator()(const std::string& text) const { v.l = NewJavaString(env, text); }
        void operator()(std::int32_t number) const { v.i = number; }
        void operator()(float number) const { v.f = number; }
        void operator()(bool flag) const { v.z = flag ? JNI_TRUE : JNI_FALSE; }
    };
    std::visit(Convert{env, v}, arg);
    return v;
}

const char* TypeOf(const NativeValue& arg) {
    struct Letter {
        const char* operator()(const std::string&) const { return "Ljava/lang/String;"; }
        const char* operator()(std::int32_t) const { return "I"; }
        const char* operator()(float) const { return "F"; }
        const char* operator()(bool) const { return "Z"; }
    };
    return std::visit(Letter{}, arg);
}

}  // namespace

// The arguments {"tier", 2} with "V" give "(Ljava/lang/String;I)V"; no arguments give "()V". The
// C++ type alone decides, so a Java method that takes a long or a double is not found through an
// int or a float.
std::string SignatureFor(const NativeArgs& args, std::string_view returns) {
    std::string signature = "(";
    for (const NativeValue& arg : args) signature += TypeOf(arg);
    signature += ")";
    signature += returns;
    return signature;
}

// --- the bridge ---------------------------------------------------------------------

JniBridge::JniBridge(JavaVM* vm, jobject classLoader, ProblemReport report)
    : vm_(vm), report_(std::make_shared<const ProblemReport>(std::move(report))) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env || !classLoader) {
        Report(*report_, "no Java environment or class loader: no native class can be made");
        return;
    }
    LocalFrame frame(env);
    // The caller's reference may be local and end with its native call, so a global one is kept
    // for later calls and other threads.
    loader_ = env->NewGlobalRef(classLoader);
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (loaderClass)
        loadClass_ =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (auto problem = TakeException(env)) Report(*report_, "no class loader: " + *problem);
}

JniBridge::~JniBridge() {
    // The environment is asked for only when there is a reference to free, so a bridge without a
    // loader does not attach the thread for nothing.
    if (JNIEnv* env = loader_ ? ThreadEnv(vm_) : nullptr) env->DeleteGlobalRef(loader_);
}

// No LocalFrame is opened here, because popping it would free the class being returned. The
// caller's frame owns that reference.
jclass JniBridge::LoadClass(JNIEnv* env, std::string_view className) const {
    if (!loader_ || !loadClass_) return nullptr;
    const std::string name = DottedName(className);
    jstring javaName = NewJavaString(env, name);
    auto found = static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, javaName));
    // DeleteLocalRef is among the few calls JNI allows while an exception is pending, so it may
    // come before TakeException.
    env->DeleteLocalRef(javaName);
    if (auto problem = TakeException(env)) {
        Report(*report_, "class " + name + " cannot be loaded: " + *problem);
        return nullptr;
    }
    return found;
}

std::shared_ptr<NativeObject> JniBridge::NewObject(std::string_view className) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) {
        Report(*report_, "this thread has no Java environment");
        return nullptr;
    }
    // The frame frees the class and the instance on return; the JniObject has taken its own global
    // references by then.
    LocalFrame frame(env);
    jclass type = LoadClass(env, className);
    if (!type) return nullptr;
    const std::string name = DottedName(className);
    jmethodID constructor = env->GetMethodID(type, "<init>", "()V");
    if (auto problem = TakeException(env); problem || !constructor) {
        Report(*report_,
               "class " + name + " has no constructor without arguments: " + problem.value_or(""));
        return nullptr;
    }
    jobject made = env->NewObject(type, constructor);
    if (auto problem = TakeException(env); problem || !made) {
        Report(*report_, "class " + name + " could not be made: " + problem.value_or(""));
        return nullptr;
    }
    return std::make_shared<JniObject>(vm_, report_, env, made, name);
}

// --- one object ---------------------------------------------------------------------

JniObject::JniObject(JavaVM* vm, std::shared_ptr<const ProblemReport> report, JNIEnv* env,
                     jobject object, std::string className)
    : vm_(vm),
      report_(std::move(report)),
      object_(env->NewGlobalRef(object)),
      class_(static_cast<jclass>(env->NewGlobalRef(env->GetObjectClass(object)))),
      className_(std::move(className)) {}

JniObject::~JniObject() {
    // The last owner may let go on any thread, so the environment is looked up here and not
    // remembered from the constructor; a JNIEnv belongs to one thread.
    if (JNIEnv* env = ThreadEnv(vm_)) {
        env->DeleteGlobalRef(object_);
        env->DeleteGlobalRef(class_);
    }
}

void JniObject::Call(std::string_view method, const NativeArgs& args) {
    Invoke(method, args, Returns::Nothing);
}

std::string JniObject::CallString(std::string_view method, const NativeArgs& args) {
    return Invoke(method, args, Returns::Text);
}

jmethodID JniObject::Method(JNIEnv* env, const std::string& name, const std::string& signature) {
    // The lock covers lookup and insertion, as calls from several threads share the map.
    const std::lock_guard lock(mutex_);
    // The signature is part of the key so that overloads stay apart: "Set(I)V" and "Set(F)V" are
    // two entries.
    const std::string key = name + signature;
    if (auto it = methods_.find(key); it != methods_.end()) return it->second;
    jmethodID id = env->GetMethodID(class_, name.c_str(), signature.c_str());
    // A failed lookup is not stored, so each later call tries again and reports again. Method ids
    // stay valid while the class is loaded, which class_ ensures.
    if (TakeException(env) || !id) {
        Report(*report_, "class " + className_ + " has no method " + name + signature);
        return nullptr;
    }
    methods_.emplace(key, id);
    return id;
}

std::string JniObject::Invoke(std::string_view method, const NativeArgs& args, Returns returns) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) {
        Report(*report_, "this thread has no Java environment");
        return {};
    }
    // Each text argument is one local reference, the answer another.
    LocalFrame frame(env, static_cast<jint>(args.size()) + 4);
    const std::string name(method);
    const std::string signature =
        SignatureFor(args, returns == Returns::Text ? "Ljava/lang/String;" : "V");
    jmethodID id = Method(env, name, signature);
    if (!id) return {};

    // The A variants of the JNI calls take an array, so one call site serves any number of
    // arguments.
    std::vector<jvalue> values;
    values.reserve(args.size());
    for (const NativeValue& arg : args) values.push_back(ToJava(env, arg));
    // Creating a Java string can fail for lack of memory, and the method must not be called with
    // that exception pending.
    if (auto problem = TakeException(env)) {
        Report(*report_, name + signature + ": its arguments could not be made: " + *problem);
        return {};
    }

    std::string answer;
    if (returns == Returns::Text) {
        auto text = static_cast<jstring>(env->CallObjectMethodA(object_, id, values.data()));
        // After a throw the returned reference means nothing and reading a string is not allowed,
        // so the answer stays empty. A null returned by Java also reads as "".
        if (!env->ExceptionCheck()) answer = ToUtf8(env, text);
    } else {
        env->CallVoidMethodA(object_, id, values.data());
    }
    if (auto problem = TakeException(env)) {
        Report(*report_, className_ + "." + name + signature + " threw " + *problem);
        return {};
    }
    return answer;
}

}  // namespace platform::android
