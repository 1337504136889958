#pragma once
// One real Java VM per test process (JNI allows no second one), made on first use with the
// test's Java classes on its class path and with the VM's own JNI checks on, and a few
// plain JNI reads that do not go through the code under test.
#include <jni.h>

#include <cstdarg>
#include <string>
#include <vector>

namespace testing_support {

JavaVM* TestJvm();
JNIEnv* MainEnv();  // the environment of the thread that made the VM
// The system class loader, which sees the test classes as an app's loader sees its own.
jobject ClassLoader();
// SkelvaneManager.takeCalls(): what the Java side received since the last take.
std::vector<std::string> TakeJavaCalls();
// What the VM's JNI checks complained of since the last take (a call made while an
// exception was pending, a bad reference...): empty when the native code used JNI right.
std::vector<std::string> TakeJniWarnings();

}  // namespace testing_support
