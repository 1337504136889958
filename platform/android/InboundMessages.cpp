/*
 * Carries messages from Java threads to the engine through one locked queue. Bind registers Send
 * as the native method; Send converts the three strings and posts them to the process's queue.
 * HandOver later empties that queue into the engine in the order of arrival.
 */
#include "platform/android/InboundMessages.h"

#include "platform/NativeBridge.h"

namespace platform::android {

namespace {

// GameMessages.send(String object, String method, String argument), on Java's thread.
void JNICALL Send(JNIEnv* env, jclass, jstring object, jstring method, jstring argument) {
    InboundMessages::Process().Post(ToUtf8(env, object), ToUtf8(env, method),
                                    ToUtf8(env, argument));
}

}  // namespace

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
        // The swap keeps the lock short and delivery runs without it, so a Post during delivery
        // neither waits for it nor deadlocks; its message stays for the next HandOver.
        batch.swap(queue_);
    }
    for (Message& m : batch)
        SendInboundMessage(std::move(m.object), std::move(m.method), std::move(m.argument));
}

std::size_t InboundMessages::waiting() const {
    const std::lock_guard lock(mutex_);
    return queue_.size();
}

bool InboundMessages::Bind(JNIEnv* env, jclass gameMessages, const ProblemReport& report) {
    const JNINativeMethod send{
        const_cast<char*>("send"),
        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
        reinterpret_cast<void*>(&Send)};
    if (gameMessages && env->RegisterNatives(gameMessages, &send, 1) == JNI_OK) return true;
    // A null class leaves no exception pending, hence the fallback text.
    const std::string problem = TakeException(env).value_or("no such class");
    Report(report, "inbound messages cannot be bound: " + problem);
    return false;
}

}  // namespace platform::android
