/*
 * Builds the desktop services, registers them in the global slots the game reads, and clears those
 * slots again on destruction. The constructor gathers configuration warnings from both loaders.
 */
#include "platform/desktop/DesktopServices.h"

namespace platform::desktop {

namespace {
// Called from the initializer list, so warnings_ must stay declared before bridge_ and store_.
DesktopSdkConfig LoadConfig(const std::filesystem::path& file, std::vector<std::string>& warnings) {
    DesktopSdkConfig config = DesktopSdkConfig::Load(file);
    warnings.insert(warnings.end(), config.warnings.begin(), config.warnings.end());
    return config;
}
DesktopStoreConfig LoadStoreConfig(const std::filesystem::path& sdkFile,
                                   std::vector<std::string>& warnings) {
    DesktopStoreConfig config = DesktopStoreConfig::LoadBeside(sdkFile);
    warnings.insert(warnings.end(), config.warnings.begin(), config.warnings.end());
    return config;
}
}  // namespace

DesktopServices::DesktopServices(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& sdkConfig,
                                 const AppSettings& settings)
    : log_(dataDir / EventLog::kFileName),
      bridge_(LoadConfig(sdkConfig, warnings_), &log_),
      tracker_(log_),
      progression_(log_),
      store_(LoadStoreConfig(sdkConfig, warnings_), dataDir, &log_) {
    // The secrets are registered before the services can be reached, so entries the game causes
    // through them come later.
    for (const SettingInfo& info : AllSettings())
        if (info.secret) log_.AddSecret(settings.*(info.field));
    NativeBridge::SetCurrent(&bridge_);
    AnalyticsSinks::Install(&tracker_, &progression_);
    PurchaseService::SetCurrent(&store_);
    WebPages::SetOpener(&browser_);
}

DesktopServices::~DesktopServices() {
    // Each slot is cleared only if it still holds this object's service; one installed since by
    // someone else stays.
    if (NativeBridge::Current() == &bridge_) NativeBridge::SetCurrent(nullptr);
    if (AnalyticsSinks::Tracker() == &tracker_) AnalyticsSinks::Install(nullptr, nullptr);
    if (PurchaseService::Current() == &store_) PurchaseService::SetCurrent(nullptr);
    if (WebPages::Opener() == &browser_) WebPages::SetOpener(nullptr);
}

}  // namespace platform::desktop
