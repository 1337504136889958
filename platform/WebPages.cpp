/*
 * Builds the addresses of the game's own pages and decides which addresses may reach the browser.
 * The host and the opener are process-wide values held in function-local statics, so SetHost and
 * SetOpener have to run before Open can succeed. The page addresses and the check in IsOwnPage
 * read the same host, and Open passes an address on only after that check.
 */
#include "platform/WebPages.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string& host() {
    static std::string value;
    return value;
}
UrlOpener*& opener() {
    static UrlOpener* value = nullptr;
    return value;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool Unsafe(unsigned char c) {
    // The parameter is unsigned so that UTF-8 bytes from 0x80 up do not turn negative and count as
    // below the space.
    return c <= ' ' || c == 0x7f || c == '\\';
}

std::string Page(std::string_view path) {
    return host().empty() ? std::string() : "https://" + host() + std::string(path);
}

}  // namespace

void WebPages::SetHost(std::string_view value) {
    host() = std::string(value);
}
const std::string& WebPages::Host() {
    return host();
}

std::string WebPages::TermsUrl() {
    return Page(kTermsPath);
}
std::string WebPages::PrivacyUrl() {
    return Page(kPrivacyPath);
}

bool WebPages::IsOwnPage(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (host().empty() || url.size() < scheme.size()) return false;
    if (!SameLetters(url.substr(0, scheme.size()), scheme)) return false;
    if (std::any_of(url.begin(), url.end(), [](char c) { return Unsafe(c); })) return false;
    const std::string_view rest = url.substr(scheme.size());
    const std::size_t end = std::min(rest.find('/'), rest.size());
    // The authority must be the host itself: no user part, no other port, no look-alike.
    return SameLetters(rest.substr(0, end), host());
}

bool WebPages::Open(std::string_view url) {
    if (!opener() || !IsOwnPage(url)) return false;
    opener()->Open(std::string(url));
    return true;
}

void WebPages::SetOpener(UrlOpener* value) {
    opener() = value;
}
UrlOpener* WebPages::Opener() {
    return opener();
}

}  // namespace platform
