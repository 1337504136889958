/*
 * Carries calls from Java's thread to the game's main thread. The native functions bound here only
 * store what they receive under a mutex: messages join a queue, while a safe area replaces the one
 * before. The main thread empties the queue through `HandOver`, which passes each message on to
 * the engine in posting order, and reads the safe area on request.
 */
#include "platform/android/InboundMessages.h"

#include <algorithm>

#include "platform/NativeBridge.h"

namespace platform::android {

namespace {

// GameMessages.send(String object, String method, String argument), on Java's thread.
void JNICALL Send(JNIEnv* env, jclass, jstring object, jstring method, jstring argument) {
    InboundMessages::Process().Post(ToUtf8(env, object), ToUtf8(env, method),
                                    ToUtf8(env, argument));
}

// GameMessages.sendSafeArea(int top, int bottom, int left, int right), on Java's thread.
void JNICALL SendSafeArea(JNIEnv*, jclass, jint top, jint bottom, jint left, jint right) {
    InboundMessages::Process().PostSafeArea({top, bottom, left, right});
}

}  // namespace

engine::SafeInsets ClampSafeArea(engine::SafeInsets reported, engine::Vec2i screen) {
    const auto within = [](int side, int across) {
        // Each side gets at most half the screen, so opposite insets cannot overlap: on a height
        // of 1000, a top of 700 becomes 500 and -20 becomes 0. A negative size counts as 0,
        // because std::clamp needs its upper bound not below its lower one.
        return std::clamp(side, 0, std::max(across, 0) / 2);
    };
    return {within(reported.top, screen.y), within(reported.bottom, screen.y),
            within(reported.left, screen.x), within(reported.right, screen.x)};
}

InboundMessages& InboundMessages::Process() {
    static InboundMessages queue;
    return queue;
}

void InboundMessages::Post(std::string object, std::string method, std::string argument) {
    const std::lock_guard lock(mutex_);
    queue_.push_back({std::move(object), std::move(method), std::move(argument)});
}

void InboundMessages::HandOver() {
    std::vector<Message> batch;
    {
        const std::lock_guard lock(mutex_);
        // Swapping empties the queue in one short step, so delivery runs without the lock and
        // Java's thread can keep posting. Messages arriving meanwhile wait for the next call.
        batch.swap(queue_);
    }
    for (Message& m : batch)
        SendInboundMessage(std::move(m.object), std::move(m.method), std::move(m.argument));
}

std::size_t InboundMessages::waiting() const {
    const std::lock_guard lock(mutex_);
    return queue_.size();
}

void InboundMessages::PostSafeArea(engine::SafeInsets reported) {
    const std::lock_guard lock(mutex_);
    safeArea_ = reported;
}

engine::SafeInsets InboundMessages::SafeArea(engine::Vec2i screen) const {
    const std::lock_guard lock(mutex_);
    // Clamping happens on reading, so one stored report fits whatever screen size is passed in.
    // Before the first report, the insets are the default ones.
    return safeArea_ ? ClampSafeArea(*safeArea_, screen) : engine::SafeInsets{};
}

bool InboundMessages::Bind(JNIEnv* env, jclass gameMessages, const ProblemReport& report) {
    const JNINativeMethod methods[] = {
        {const_cast<char*>("send"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Send)},
        {const_cast<char*>("sendSafeArea"), const_cast<char*>("(IIII)V"),
         reinterpret_cast<void*>(&SendSafeArea)}};
    if (!gameMessages || env->RegisterNatives(gameMessages, methods, 2) != JNI_OK) {
        const std::string problem = TakeException(env).value_or("no such class");
        Report(report, "inbound messages cannot be bound: " + problem);
        return false;
    }
    // Java held on to what the activity reported before now; it sends that once told.
    jmethodID onBound = env->GetStaticMethodID(gameMessages, "onBound", "()V");
    // Must follow the registration, since Java may answer by calling the native methods at once.
    if (onBound) env->CallStaticVoidMethod(gameMessages, onBound);
    // Covers a failed method lookup as well as an exception from the call. The native methods stay
    // registered even though the result is false.
    if (const auto problem = TakeException(env)) {
        Report(report, "inbound messages bound, but not told to Java: " + *problem);
        return false;
    }
    return true;
}

}  // namespace platform::android
