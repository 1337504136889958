/*
 * Turns tracker and progression calls into entries of one event log, so a desktop run can be read
 * back instead of being sent anywhere from here. Both classes hold only a reference to that log,
 * which must outlive them. No call checks that Start came first, so entries appear simply in the
 * order of the calls.
 */
#include "platform/desktop/LoggedAnalytics.h"

namespace platform::desktop {

namespace {
// Reduces a key to whether it is empty, so its text never reaches the log.
const char* SetOrNot(const std::string& secret) {
    return secret.empty() ? "(not set)" : "(set)";
}
}  // namespace

void LoggedTracker::Start(const TrackerConfig& config) {
    log_.Append("tracker_start", config.appId, nullptr,
                {{"appVersion", config.appVersion},
                 {"appName", config.appName},
                 {"anonymizeIp", config.anonymizeIp},
                 {"collectAdvertisingId", config.collectAdvertisingId},
                 {"sessionTimeoutSeconds", config.sessionTimeoutSeconds},
                 {"dispatchPeriodSeconds", config.dispatchPeriodSeconds},
                 {"sampleFrequencyPercent", config.sampleFrequencyPercent},
                 {"logLevel", config.logLevel},
                 {"trackingCode", SetOrNot(config.trackingCode)}});
}

void LoggedTracker::ScreenHit(std::string_view screen) {
    log_.Append("screen", screen);
}

void LoggedTracker::EventHit(std::string_view category, std::string_view action,
                             std::string_view label, long long value) {
    // Action and label are passed on even when empty.
    log_.Append("tracker_event", category, value, {{"action", action}, {"label", label}});
}

void LoggedProgression::Start(const ProgressionConfig& config) {
    log_.Append("analytics_start", "", nullptr,
                {{"buildVersions", config.buildVersions},
                 {"gameKey", SetOrNot(config.gameKey)},
                 {"secretKey", SetOrNot(config.secretKey)}});
}

void LoggedProgression::DesignEvent(std::string_view eventName, float value) {
    log_.Append("design", eventName, value);
}

void LoggedProgression::ProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                         std::string_view progression02,
                                         std::string_view progression03, int score) {
    // Joins the status and the parts with colons, stopping at the first empty part: with
    // "complete", "0001", "" and "x" the name is "complete:0001", and "x" is left out.
    std::string name(ToText(status));
    for (std::string_view part : {progression01, progression02, progression03}) {
        if (part.empty()) break;
        name += ':';
        name += part;
    }
    // The status is also given separately, so a reader need not split the name.
    log_.Append("progression", name, score, {{"status", ToText(status)}});
}

}  // namespace platform::desktop
