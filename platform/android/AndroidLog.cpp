/*
 * Routes engine log lines to Android's system log; levels other than error and warning go out as
 * information.
 */
#include "platform/android/AndroidLog.h"

#ifdef __ANDROID__
#include <android/log.h>

#include <string>

namespace platform::android {

engine::log::Sink SystemLogSink() {
    return [](engine::log::Level level, std::string_view line) {
        const int priority = level == engine::log::Level::Error     ? ANDROID_LOG_ERROR
                             : level == engine::log::Level::Warning ? ANDROID_LOG_WARN
                                                                    : ANDROID_LOG_INFO;
        // The copy supplies the terminating null that a string view need not have.
        __android_log_write(priority, "SecondLook", std::string(line).c_str());
    };
}

}  // namespace platform::android
#endif
