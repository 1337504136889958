// The desktop stand-in of the native SDK's configuration file (--sdk FILE).
#include "fuzz/FuzzSupport.h"
#include "platform/desktop/DesktopSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto config = platform::desktop::DesktopSdkConfig::FromJson(fuzz::Text(data, size));
    FUZZ_CHECK(config.rewarded.count >= -1 && config.rewarded.count <= 1000000);
    FUZZ_CHECK(config.rewarded.loadDelay >= 0 && config.rewarded.length >= 0);
    if (config.remoteConfig) config.remoteConfig->dump();
    return 0;
}
