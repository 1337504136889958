#pragma once
// The machine's own browser, for the address opener (platform/WebPages.h checks the address
// before it gets here): the phone's browser on Android, the desktop's default one elsewhere.
#include <string>

namespace app {

// Nothing happens where the build has no window backend or the machine has no browser.
void OpenInSystemBrowser(const std::string& url);

}  // namespace app
