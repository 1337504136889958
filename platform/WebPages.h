#pragma once
// The maker's web pages (the terms of service and the privacy policy) and the one way the
// game opens a web address: in the system browser, through the installed opener, and only
// when the address is a page of the configured web host over https. Links inside texts come
// from translations and servers; whatever they hold, no other host or scheme is opened.
//
//   WebPages::SetHost(settings.webHost);         // at start-up; "" leaves the game without pages
//   if (!WebPages::Open(WebPages::PrivacyUrl())) // false: not ours, no host, or no opener
//       ShowMessage(page_not_available);
#include <string>
#include <string_view>

namespace platform {

// Opens an address in the system browser (the phone's, or the desktop's).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

class WebPages {
public:
    static constexpr std::string_view kTermsPath = "/eula.php";
    static constexpr std::string_view kPrivacyPath = "/privacy.php";

    // The host name (and optional port) of the pages; "" when the install has none.
    static void SetHost(std::string_view host);
    static const std::string& Host();
    static bool HasPages() { return !Host().empty(); }

    // "https://<host>/eula.php" and "https://<host>/privacy.php"; "" without a host.
    static std::string TermsUrl();
    static std::string PrivacyUrl();

    // Whether `url` is "https://" + the configured host (letters in any case) followed by
    // nothing or a path, with no spaces, control characters or backslashes anywhere.
    static bool IsOwnPage(std::string_view url);
    // Hands `url` to the opener when it is one of ours; false, and nothing opened, otherwise
    // (another address, no host configured, no opener installed).
    static bool Open(std::string_view url);

    // The installer keeps the opener alive while it is installed; nullptr removes it.
    static void SetOpener(UrlOpener* opener);
    static UrlOpener* Opener();
};

}  // namespace platform
