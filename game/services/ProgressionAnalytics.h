/*
 * Holds the service's settings from construction until the component is created, then starts the
 * platform's progression sink with them; later events go to that sink too. The sink is looked up
 * anew for each call, and when there is none the call is dropped, not queued.
 */
#pragma once
// The progression and design analytics service's component, made by
// SkelvaneManager::Initialize: it starts the service with its settings and passes events
// on to it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "platform/AnalyticsSinks.h"

namespace Skelvane {

class ProgressionAnalytics : public engine::Component {
public:
    static inline engine::Handle<ProgressionAnalytics> instance;
    static constexpr std::string_view kObjectName = "ProgressionAnalytics";

    explicit ProgressionAnalytics(platform::ProgressionConfig settings)
        : config(std::move(settings)) {}

    platform::ProgressionConfig config;

    void DesignEvent(std::string_view eventName, float value) {
        if (auto* sink = platform::AnalyticsSinks::Progression())
            sink->DesignEvent(eventName, value);
    }
    void ProgressionEvent(platform::ProgressionStatus status, std::string_view progression01,
                          std::string_view progression02, std::string_view progression03,
                          int score) {
        if (auto* sink = platform::AnalyticsSinks::Progression())
            sink->ProgressionEvent(status, progression01, progression02, progression03, score);
    }

protected:
    // Without a sink the component still registers itself and lives on across scenes; the settings
    // then stay in `config` and nothing is started.
    void OnCreate() override {
        instance = handle<ProgressionAnalytics>();
        gameObject().KeepAcrossScenes();
        if (auto* sink = platform::AnalyticsSinks::Progression()) sink->Start(config);
    }
};

}  // namespace Skelvane
