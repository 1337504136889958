/*
 * Gives native code a JNIEnv for the thread it runs on, scopes its local references, turns a
 * pending Java exception into text, and converts strings between UTF-8 and Java's UTF-16. A call
 * takes its environment from ThreadEnv, opens a LocalFrame on it, and asks TakeException after
 * Java calls that can throw. The jstring helpers build on the two UTF converters, and
 * TakeException reads its own description through ToUtf8. The one piece of state kept between
 * calls is a per-thread record of an attachment made here.
 */
#include "platform/android/JniSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace platform::android {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Detaches, when its thread ends, a thread that ThreadEnv attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

}  // namespace

void Report(const ProblemReport& report, const std::string& problem) {
    if (report) {
        report(problem);
        return;
    }
    engine::log::Warn("native bridge: %s", problem.c_str());
}

JNIEnv* ThreadEnv(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("native bridge"), nullptr};
    if (vm->AttachCurrentThreadAsDaemon(&env, &args) != JNI_OK) return nullptr;
    // Recorded only after an attach made here. A thread attached by anyone else returns above with
    // JNI_OK, so it is not detached from under its owner.
    t_attached.vm = vm;
    return static_cast<JNIEnv*>(env);
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity)
    : env_(env), pushed_(env && env->PushLocalFrame(capacity) == 0) {
    // A failed push leaves an OutOfMemoryError pending; the caller's TakeException finds it.
}

LocalFrame::~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
}

std::optional<std::string> TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below, since FindClass and method calls may not run with an
    // exception pending; `thrown` still refers to the object.
    env->ExceptionClear();
    std::string text = "a Java exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && description) text = ToUtf8(env, description);
        env->DeleteLocalRef(description);
    }
    // Describing it must not leave another one behind.
    env->ExceptionClear();
    env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
    return text;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const char32_t cp = engine::TakeCodePoint(utf8);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // Surrogate pair: U+1F600 less 0x10000 is 0xF600; its upper bits, 0x3D, give 0xD83D
            // and its lower ten, 0x200, give 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        const bool high = cp >= 0xD800 && cp <= 0xDBFF;
        const bool low = cp >= 0xDC00 && cp <= 0xDFFF;
        // Only a high unit directly followed by a low one is joined, and both are consumed.
        // Otherwise one unit is replaced and the next is read afresh.
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (high || low) {
            cp = kReplacement;
        }
        engine::AppendUtf8(out, cp);
    }
    return out;
}

jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    // The length counts UTF-16 units, so a character beyond U+FFFF counts as two.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

std::string ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

}  // namespace platform::android
