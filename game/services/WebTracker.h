#pragma once
// The web-analytics tracker's component: configured while its object is inactive, it
// starts the tracker service when the object becomes active, then sends screen and event
// hits to it. Analytics makes it on the first hit and keeps it for the process.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "platform/AnalyticsSinks.h"

namespace Skelvane {

class WebTracker : public engine::Component {
public:
    static inline engine::Handle<WebTracker> instance;
    static constexpr std::string_view kObjectName = "WebTracker";

    platform::TrackerConfig config;

    void ScreenHit(std::string_view screen) {
        if (auto* sink = platform::AnalyticsSinks::Tracker()) sink->ScreenHit(screen);
    }
    void EventHit(std::string_view category, std::string_view action, std::string_view label,
                  long long value) {
        if (auto* sink = platform::AnalyticsSinks::Tracker())
            sink->EventHit(category, action, label, value);
    }

protected:
    void OnCreate() override {
        instance = handle<WebTracker>();
        gameObject().KeepAcrossScenes();
    }
    void OnActivate() override {
        if (started_) return;
        started_ = true;
        if (auto* sink = platform::AnalyticsSinks::Tracker()) sink->Start(config);
    }

private:
    bool started_ = false;
};

}  // namespace Skelvane
