#pragma once
// Messages from Java to the game's named scene objects. Java code (the maker's SDK, or its
// stand-in) calls, from any of its threads,
//
//   GameMessages.send("AdManager", "OnRewardedLoaded", "");
//
// a static native method of the app's class com.secondlook.game.GameMessages. Each message
// waits here until the main thread hands the queue over between two frames; the engine
// then delivers it at the start of the next frame, before any component's frame handler.
// So a message is never delivered in the middle of a frame, and never on Java's thread.
#include <jni.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JniSupport.h"

namespace platform::android {

inline constexpr std::string_view kGameMessagesClass = "com.secondlook.game.GameMessages";

class InboundMessages {
public:
    // The queue the native method fills: one per process, as the Java class is.
    static InboundMessages& Process();

    // Any thread.
    void Post(std::string object, std::string method, std::string argument);
    // Main thread, between frames: moves every waiting message into the running engine
    // (messages are dropped when no engine runs, as the engine's own would be).
    void HandOver();
    std::size_t waiting() const;

    // Binds GameMessages.send to this queue. `gameMessages` is the loaded class (through
    // the app's class loader). False, and reported, when the class has no such method.
    static bool Bind(JNIEnv* env, jclass gameMessages, const ProblemReport& report);

private:
    struct Message {
        std::string object, method, argument;
    };
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
};

}  // namespace platform::android
