// The settings file (--settings FILE): the content server's address and the like.
#include "fuzz/FuzzSupport.h"
#include "platform/AppSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::AsFile("settings.json", fuzz::Text(data, size));
    const platform::AppSettings settings =
        platform::AppSettings::Load(file, [](const char*) -> const char* { return nullptr; });
    // Secrets are never shown: Describe names them set or not set.
    for (const auto& [key, value] : settings.Describe())
        for (const std::string* secret :
             {&settings.trackingCode, &settings.analyticsGameKey, &settings.analyticsSecretKey})
            if (!secret->empty() && value == *secret)
                FUZZ_CHECK(value == "(set)" || value == "(not set)");
    return 0;
}
