/*
 * Starts a Java VM inside the test process and reads from it with plain JNI. The accessors go
 * through TestJvm, whose static local runs MakeVm once; MakeVm also stores the creating thread's
 * environment, which is why MainEnv calls TestJvm before reading it. While the VM runs, its print
 * hook gathers JNI complaints under a mutex until TakeJniWarnings empties the list.
 */
#include "tests/platform/android/TestJvm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace testing_support {

namespace {

JNIEnv* g_env = nullptr;
std::mutex g_warningsMutex;
std::vector<std::string> g_warnings;

// Everything the VM prints passes here: it goes on to stderr, and the JNI checks'
// complaints are kept for the tests.
jint JNICALL VmPrint(FILE* stream, const char* format, va_list args) {
    // Formatting uses up an argument list, and the original is still needed for the real print at
    // the end.
    va_list copy;
    va_copy(copy, args);
    char line[512];
    std::vsnprintf(line, sizeof line, format, copy);
    va_end(copy);
    if (std::strstr(line, "WARNING in native method") ||
        std::strstr(line, "FATAL ERROR in native method")) {
        // The VM may print from any of its threads.
        const std::lock_guard lock(g_warningsMutex);
        g_warnings.emplace_back(line);
    }
    return std::vfprintf(stream == stdout ? stderr : stream, format, args);
}

JavaVM* MakeVm() {
    // The options only point into this string, so it has to live until the VM has been created.
    std::string classPath = std::string("-Djava.class.path=") + TEST_JAVA_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // The sanitizers keep the process's signal handlers; the VM must not need them.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&VmPrint)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM does not know makes creation fail, so the tests cannot run with the JNI
    // checks silently absent.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
        ADD_FAILURE() << "no Java VM";
        // A recorded failure alone would let the tests go on with a null VM.
        std::abort();
    }
    g_env = static_cast<JNIEnv*>(env);
    return vm;
}

}  // namespace

JavaVM* TestJvm() {
    static JavaVM* vm = MakeVm();
    return vm;
}

JNIEnv* MainEnv() {
    TestJvm();
    return g_env;
}

jobject ClassLoader() {
    JNIEnv* env = MainEnv();
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID system =
        env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallStaticObjectMethod(loaderClass, system);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(loaderClass);
    // A local reference of the main thread, not valid on other threads.
    return loader;
}

std::vector<std::string> TakeJniWarnings() {
    const std::lock_guard lock(g_warningsMutex);
    return std::exchange(g_warnings, {});
}

std::vector<std::string> TakeJavaCalls() {
    JNIEnv* env = MainEnv();
    jclass sdk = env->FindClass("tolvinara/skelvane/android/SkelvaneManager");
    jmethodID take = env->GetStaticMethodID(sdk, "takeCalls", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(sdk, take));
    // Checked before the array is touched, since its length may not be asked for with an exception
    // pending. Describing the exception also clears it.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "takeCalls threw";
        return {};
    }
    std::vector<std::string> out;
    for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
        auto call = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
        const char* utf = env->GetStringUTFChars(call, nullptr);
        out.emplace_back(utf);  // the records are ASCII: modified UTF-8 reads the same
        env->ReleaseStringUTFChars(call, utf);
        // Native code that was not called from Java has no return that frees local references, so
        // each is released by hand.
        env->DeleteLocalRef(call);
    }
    env->DeleteLocalRef(calls);
    env->DeleteLocalRef(sdk);
    return out;
}

}  // namespace testing_support
