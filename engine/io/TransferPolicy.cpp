/*
 * Sets time, speed and redirect rules on a curl handle and has curl ask back before each request.
 * Apply notes the first address's host in a Transfer and gives curl a pointer to it; CheckHost
 * later compares that host with the one curl is about to contact. Applying again frees the earlier
 * Transfer, so no running transfer may still use it.
 */
#include "engine/io/TransferPolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {

struct TransferPolicy::Transfer {
    CURL* easy;
    std::string firstHost;
};

namespace {

constexpr long kMaxRedirects = 10;

struct Address {
    std::string scheme, host;
};

std::optional<Address> Parse(const char* url) {
    CURLU* parsed = curl_url();
    if (!parsed) return std::nullopt;
    std::optional<Address> out;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        out = Address{scheme, host};
        for (std::string* part : {&out->scheme, &out->host})
            std::transform(part->begin(), part->end(), part->begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return out;
}

// Called before each request of a transfer is sent, the first one and each redirect's:
// the address it goes to must be on the first one's host.
int CheckHost(void* transfer, char*, char*, int, int) {
    const auto& t = *static_cast<const TransferPolicy::Transfer*>(transfer);
    const char* now = nullptr;
    if (curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &now) != CURLE_OK || !now)
        return CURL_PREREQFUNC_ABORT;
    const std::optional<Address> address = Parse(now);
    // A first address that did not parse leaves firstHost empty, which matches no http or https
    // host, so its request is refused too.
    return address && address->host == t.firstHost ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

}  // namespace

// Defined here because unique_ptr can destroy a Transfer only where that type is complete.
TransferPolicy::TransferPolicy() = default;
TransferPolicy::~TransferPolicy() = default;

void TransferPolicy::Apply(void* handle, const std::string& url, const TransferLimits& limits) {
    CURL* easy = static_cast<CURL*>(handle);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    const std::optional<Address> first = Parse(url.c_str());
    const bool secure = first && first->scheme == "https";
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    transfer_ = std::make_unique<Transfer>(Transfer{easy, first ? first->host : std::string()});
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, CheckHost);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer_.get());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits.overallSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
}

}  // namespace engine
