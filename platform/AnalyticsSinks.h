#pragma once
// Where the game's analytics go: a web-analytics tracker (screen and event hits) and a
// progression and design analytics service. On a phone these are the services' own
// libraries; on desktop both append to the event log (platform/EventLog.h). When none is
// installed, hits and events are dropped.
//
// The tracking code and the game keys are secrets: a sink uses them to reach its service
// and never writes them anywhere.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TrackerConfig {
    std::string appVersion;
    bool anonymizeIp = true;
    std::string appId;
    std::string appName;
    bool collectAdvertisingId = true;
    int sessionTimeoutSeconds = 1800;
    int dispatchPeriodSeconds = 5;
    int sampleFrequencyPercent = 100;  // every hit
    std::string logLevel = "warning";
    std::string trackingCode;  // secret
};

class TrackerSink {
public:
    virtual ~TrackerSink() = default;
    virtual void Start(const TrackerConfig& config) = 0;
    virtual void ScreenHit(std::string_view screen) = 0;
    virtual void EventHit(std::string_view category, std::string_view action,
                          std::string_view label, long long value) = 0;
};

enum class ProgressionStatus { Start, Complete, Fail };
std::string_view ToText(ProgressionStatus status);

struct ProgressionConfig {
    std::vector<std::string> buildVersions;  // one per store platform
    std::string gameKey;                     // secret
    std::string secretKey;                   // secret
};

class ProgressionSink {
public:
    virtual ~ProgressionSink() = default;
    virtual void Start(const ProgressionConfig& config) = 0;
    virtual void DesignEvent(std::string_view eventName, float value) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                  std::string_view progression02, std::string_view progression03,
                                  int score) = 0;
};

// The installed sinks, or nullptr. The installer keeps them alive while installed.
struct AnalyticsSinks {
    static TrackerSink* Tracker();
    static ProgressionSink* Progression();
    static void Install(TrackerSink* tracker, ProgressionSink* progression);
};

}  // namespace platform
