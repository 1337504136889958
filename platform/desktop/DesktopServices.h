#pragma once
// Everything the desktop puts where the phone's services would be, installed together for
// the app's lifetime: the event log in the data folder, the native bridge with the SDK
// stand-in, the two analytics services writing to the log, the store's stand-in and the
// address opener.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/AppSettings.h"
#include "platform/EventLog.h"
#include "platform/desktop/DesktopSdk.h"
#include "platform/desktop/DesktopStore.h"
#include "platform/desktop/LoggedAnalytics.h"
#include "platform/desktop/LoggedBrowser.h"

namespace platform::desktop {

class DesktopServices {
public:
    // `sdkConfig` empty: the SDK's and the store's defaults (the store reads its part of
    // the same file, or store.json beside it). The settings' secrets are masked in the log.
    DesktopServices(const std::filesystem::path& dataDir, const std::filesystem::path& sdkConfig,
                    const AppSettings& settings);
    ~DesktopServices();  // uninstalls what it installed
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    EventLog& log() { return log_; }
    DesktopBridge& bridge() { return bridge_; }
    DesktopStore& store() { return store_; }
    LoggedBrowser& browser() { return browser_; }
    // Problems with the SDK and store configuration; safe to print.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    EventLog log_;
    std::vector<std::string> warnings_;
    DesktopBridge bridge_;
    LoggedTracker tracker_;
    LoggedProgression progression_;
    DesktopStore store_;
    LoggedBrowser browser_{log_};
};

}  // namespace platform::desktop
