/*
 * Keeps the two sinks as plain pointers, null until Install runs, and hands them back on request.
 * Install replaces both at once, so a caller changing one must pass the other again.
 */
#include "platform/AnalyticsSinks.h"

namespace platform {

namespace {
TrackerSink* g_tracker = nullptr;
ProgressionSink* g_progression = nullptr;
}  // namespace

std::string_view ToText(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "start";
}

TrackerSink* AnalyticsSinks::Tracker() {
    return g_tracker;
}
ProgressionSink* AnalyticsSinks::Progression() {
    return g_progression;
}
void AnalyticsSinks::Install(TrackerSink* tracker, ProgressionSink* progression) {
    g_tracker = tracker;
    g_progression = progression;
}

}  // namespace platform
