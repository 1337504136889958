#pragma once
// What the phone tells the game about the app itself.
#include <string>

namespace platform {

struct AppInfo {
    std::string productName = "Second Look";
    std::string identifier = "com.secondlook.game";
    std::string version = "0.1.0";

    static const AppInfo& Get();
};

}  // namespace platform
