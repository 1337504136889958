#pragma once
// The phone's native bridge over JNI. The game names a Java class; the bridge loads it
// through the app's class loader (classes of the app and of its libraries are not visible
// to FindClass from a native thread), makes an instance with its constructor without
// arguments, and calls its methods by name. The method's JNI signature follows from the
// argument array:
//
//   Call("Vibrate", {150})                     ->  void Vibrate(int)
//   Call("SetUserProperty", {"tier", "gold"})   ->  void SetUserProperty(String, String)
//   Call("Configure", {1.5f, true})             ->  void Configure(float, boolean)
//   CallString("getPackageName", {})            ->  String getPackageName()
//
// Nothing thrown reaches the game: a class or method that does not exist, or an exception
// thrown by the Java method, is reported (see ProblemReport), cleared, and the call returns
// nothing ("" for a text). Calls may come from any thread; the game makes them on its main
// thread.
#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/NativeBridge.h"
#include "platform/android/JniSupport.h"

namespace platform::android {

// "(ILjava/lang/String;FZ)V": the signature of a method taking these arguments and
// returning `returns` (a JNI type: "V", "Ljava/lang/String;").
std::string SignatureFor(const NativeArgs& args, std::string_view returns);

class JniBridge : public NativeBridge {
public:
    // `classLoader`: the app's class loader (the activity's getClassLoader()); the bridge
    // keeps its own global reference. `report` null: problems go to the platform's log.
    JniBridge(JavaVM* vm, jobject classLoader, ProblemReport report = nullptr);
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    // Accepts "a.b.C" and "a/b/C".
    std::shared_ptr<NativeObject> NewObject(std::string_view className) override;

    // The class by name through the app's class loader, as a local reference; null (and
    // reported) when it cannot be loaded.
    jclass LoadClass(JNIEnv* env, std::string_view className) const;

    JavaVM* vm() const { return vm_; }

private:
    JavaVM* vm_;
    jobject loader_ = nullptr;       // global reference
    jmethodID loadClass_ = nullptr;  // ClassLoader.loadClass(String)
    std::shared_ptr<const ProblemReport> report_;
};

// One Java object made by the bridge. It holds a global reference for its lifetime (which
// may outlast the bridge's) and remembers the methods it has looked up.
class JniObject : public NativeObject {
public:
    JniObject(JavaVM* vm, std::shared_ptr<const ProblemReport> report, JNIEnv* env, jobject object,
              std::string className);
    ~JniObject() override;
    JniObject(const JniObject&) = delete;
    JniObject& operator=(const JniObject&) = delete;

    void Call(std::string_view method, const NativeArgs& args) override;
    std::string CallString(std::string_view method, const NativeArgs& args) override;

private:
    enum class Returns { Nothing, Text };
    std::string Invoke(std::string_view method, const NativeArgs& args, Returns returns);
    jmethodID Method(JNIEnv* env, const std::string& name, const std::string& signature);

    JavaVM* vm_;
    std::shared_ptr<const ProblemReport> report_;
    jobject object_;  // global reference
    jclass class_;    // global reference
    std::string className_;
    std::mutex mutex_;
    std::map<std::string, jmethodID> methods_;  // by name + signature
};

}  // namespace platform::android
