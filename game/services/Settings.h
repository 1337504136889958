#pragma once
// The identifiers of the analytics services, from the install's settings (AppSettings).
// They are secrets: they go to the services and nowhere else, never into a log line.
#include <string>

namespace platform {
struct AppSettings;
}

namespace Skelvane {

class Settings {
public:
    static inline std::string gameCode;
    static inline std::string androidTrackingCode;  // the web-analytics tracking identifier
    static inline std::string iOSTrackingCode;
    // The progression and design analytics service's keys.
    static inline std::string gameKey;
    static inline std::string secretKey;

    // Takes the identifiers from the loaded settings.
    static void Apply(const platform::AppSettings& settings);
    static void Reset();
};

}  // namespace Skelvane
