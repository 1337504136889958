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
//
// The activity also reports, through GameMessages.reportSafeArea, the screen's edges the
// system draws over (the display cutout, the navigation and gesture bars) each time they
// change. Only the latest report counts; the main thread reads it between frames for the
// window backend to answer with.
#include <jni.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/Backend.h"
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

    // Any thread: the activity's insets, in pixels, as it reported them.
    void PostSafeArea(engine::SafeInsets reported);
    // The latest report, each side kept within a screen of `screen` pixels; none (the whole
    // screen safe) before the first.
    engine::SafeInsets SafeArea(engine::Vec2i screen) const;

    // Binds GameMessages' native methods to this queue, then has the class send the insets
    // it was told of before. `gameMessages` is the loaded class (through the app's class
    // loader). False, and reported, when the class has no such methods.
    static bool Bind(JNIEnv* env, jclass gameMessages, const ProblemReport& report);

private:
    struct Message {
        std::string object, method, argument;
    };
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
    std::optional<engine::SafeInsets> safeArea_;
};

// What the activity reports is outside input: each side from 0 to half the screen across
// it (top and bottom against its height, left and right against its width).
engine::SafeInsets ClampSafeArea(engine::SafeInsets reported, engine::Vec2i screen);

}  // namespace platform::android
