#pragma once
// The small pieces of JNI every call of the bridge needs:
//
//   JNIEnv* env = ThreadEnv(vm);          // attaches a thread the VM does not know yet
//   LocalFrame frame(env);                // frees this call's local references on exit
//   ... call Java ...
//   if (auto problem = TakeException(env)) report(*problem);   // nothing left pending
//
// Rules: no JNI call is made while an exception is pending, so every call that can throw
// is followed by TakeException; the main thread never returns to Java, so each native
// call runs inside a LocalFrame or its local references would pile up until the table
// overflows.
#include <jni.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::android {

// Where the bridge tells what went wrong: a class or a method that is missing, an
// exception thrown by Java. The call that failed returns nothing and the game goes on.
using ProblemReport = std::function<void(const std::string& problem)>;
// To `report`, or to the game's log when it is null.
void Report(const ProblemReport& report, const std::string& problem);

// The calling thread's environment. A thread the VM does not know yet is attached as a
// daemon and detached when it ends. Null when the VM refuses.
JNIEnv* ThreadEnv(JavaVM* vm);

class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 16);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
    bool pushed_;
};

// When an exception is pending: clears it and gives its text (its class and message, as
// Throwable.toString() writes them). Otherwise nothing.
std::optional<std::string> TakeException(JNIEnv* env);

// Java strings are UTF-16; the game's texts are UTF-8. JNI's own "UTF" functions speak a
// modified UTF-8 that writes characters beyond the first plane (emoji, rare CJK) as two
// three-byte halves and rejects ordinary four-byte sequences, so the bridge converts
// through UTF-16 itself. Bytes that are not UTF-8 become U+FFFD, as do lone surrogates
// coming back from Java.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
std::string ToUtf8(JNIEnv* env, jstring text);  // null reads as ""

}  // namespace platform::android
