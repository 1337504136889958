#pragma once
// The install's settings: where level content comes from, the web host of the terms and
// privacy pages, and the identifiers of the analytics services.
//
// Each value starts at its built-in default and may be replaced, in this order (later wins):
// the settings file (one JSON object of strings, keyed by the names below), an environment
// variable, a command-line flag (`Set`). The analytics identifiers are secrets: they are
// never put into a message, a log line or `Describe()`.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kDefaultContentBaseUrl = "https://content.secondlook.invalid";

struct AppSettings {
    // The content server's base address, "http[s]://host[:port][/path]", no trailing slash.
    std::string contentBaseUrl{kDefaultContentBaseUrl};
    // Host name (and optional port) of the maker's pages "/eula.php" and "/privacy.php"
    // (platform/WebPages.h). No built-in default: an install without one has no such pages,
    // rather than pages on a host nobody chose.
    std::string webHost;
    // Tracking identifier of the web-analytics tracker.
    std::string trackingCode;
    // Game key and secret key of the progression and design analytics service.
    std::string analyticsGameKey;
    std::string analyticsSecretKey;

    // Problems met while loading or setting values: unreadable file, unknown key, value
    // refused. Safe to print: they name keys, never a secret's value.
    std::vector<std::string> warnings;

    using Environment = std::function<const char*(const char* name)>;
    // Defaults, then `file` (skipped when empty), then the environment (std::getenv unless
    // given). A file that cannot be read or parsed leaves the defaults and adds a warning.
    static AppSettings Load(const std::filesystem::path& file, const Environment& env = {});

    // Replaces one value by its key name (for command-line flags). Returns false, and adds
    // a warning, for an unknown key or a value that is refused.
    bool Set(std::string_view key, std::string_view value);

    // Every value by key name for showing to a person; secrets read "(set)" or "(not set)".
    std::vector<std::pair<std::string, std::string>> Describe() const;
};

// One setting: its key in the file, its environment variable, whether it is secret.
struct SettingInfo {
    std::string_view key;
    std::string_view environmentVariable;
    bool secret;
    std::string AppSettings::*field;
};
const std::vector<SettingInfo>& AllSettings();

}  // namespace platform
