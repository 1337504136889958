#pragma once
// The desktop's address opener: every address the game opens is a line of the event log
//
//   kind        name          value
//   "open_url"  the address   null
//
// and, in a run with a window, goes on to the desktop's own browser (`systemBrowser`).
#include <functional>
#include <string>

#include "platform/EventLog.h"
#include "platform/WebPages.h"

namespace platform::desktop {

class LoggedBrowser : public UrlOpener {
public:
    explicit LoggedBrowser(EventLog& log) : log_(log) {}
    void Open(const std::string& url) override {
        log_.Append("open_url", url);
        if (systemBrowser) systemBrowser(url);
    }

    // Empty: the address is only logged (headless runs, tests).
    std::function<void(const std::string& url)> systemBrowser;

private:
    EventLog& log_;
};

}  // namespace platform::desktop
