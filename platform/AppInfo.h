#pragma once
// What the phone tells the game about the app itself. The values come from
// app-info.properties, which the Android package is built from too.
#include <string>

namespace platform {

struct AppInfo {
    std::string productName;  // "Second Look"
    std::string identifier;   // the package name, "com.secondlook.game"
    std::string version;      // the version name, "0.1.0"
    int versionCode = 0;      // the store's build number

    static const AppInfo& Get();
};

}  // namespace platform
