#include "platform/desktop/DesktopServices.h"

namespace platform::desktop {

namespace {
DesktopSdkConfig LoadConfig(const std::filesystem::path& file, std::vector<std::string>& warnings) {
    DesktopSdkConfig config = DesktopSdkConfig::Load(file);
    warnings = config.warnings;
    return config;
}
}  // namespace

DesktopServices::DesktopServices(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& sdkConfig,
                                 const AppSettings& settings)
    : log_(dataDir / EventLog::kFileName),
      bridge_(LoadConfig(sdkConfig, warnings_), &log_),
      tracker_(log_),
      progression_(log_) {
    for (const SettingInfo& info : AllSettings())
        if (info.secret) log_.AddSecret(settings.*(info.field));
    NativeBridge::SetCurrent(&bridge_);
    AnalyticsSinks::Install(&tracker_, &progression_);
}

DesktopServices::~DesktopServices() {
    if (NativeBridge::Current() == &bridge_) NativeBridge::SetCurrent(nullptr);
    if (AnalyticsSinks::Tracker() == &tracker_) AnalyticsSinks::Install(nullptr, nullptr);
}

}  // namespace platform::desktop
