#pragma once
// The desktop's analytics services: every hit and event is a line of the event log.
//
//   kind              name                          value   further members
//   "tracker_start"   the app's identifier          null    the tracker's settings, the
//                                                           tracking code as "(set)" or
//                                                           "(not set)"
//   "screen"          the screen                    null
//   "tracker_event"   the event's category          amount  "action", "label"
//   "analytics_start" ""                            null    "buildVersions"; the game keys
//                                                           as "(set)" or "(not set)"
//   "design"          the event's name              value
//   "progression"     "complete:0001:..." (status   score   "status"
//                     and the non-empty parts)
#include "platform/AnalyticsSinks.h"
#include "platform/EventLog.h"

namespace platform::desktop {

class LoggedTracker : public TrackerSink {
public:
    explicit LoggedTracker(EventLog& log) : log_(log) {}
    void Start(const TrackerConfig& config) override;
    void ScreenHit(std::string_view screen) override;
    void EventHit(std::string_view category, std::string_view action, std::string_view label,
                  long long value) override;

private:
    EventLog& log_;
};

class LoggedProgression : public ProgressionSink {
public:
    explicit LoggedProgression(EventLog& log) : log_(log) {}
    void Start(const ProgressionConfig& config) override;
    void DesignEvent(std::string_view eventName, float value) override;
    void ProgressionEvent(ProgressionStatus status, std::string_view progression01,
                          std::string_view progression02, std::string_view progression03,
                          int score) override;

private:
    EventLog& log_;
};

}  // namespace platform::desktop
