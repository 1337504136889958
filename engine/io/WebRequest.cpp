#include "engine/io/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Engine.h"

namespace engine {

namespace {

constexpr long kConnectTimeoutSeconds = 15;

CURL* Easy(void* handle) {
    return static_cast<CURL*>(handle);
}
CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

// Headers are given by the game; a line break in one would smuggle in another header.
bool IsSafeHeader(const WebRequest::Header& header) {
    auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    return !header.first.empty() && header.first.find(':') == std::string::npos &&
           std::none_of(header.first.begin(), header.first.end(), bad) &&
           std::none_of(header.second.begin(), header.second.end(), bad);
}

}  // namespace

// Taking less than offered makes curl end the transfer with a write error.
std::size_t WebRequest::ReceiveBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<WebRequest*>(self);
    const std::size_t n = size * count;
    if (n > kMaxBodyBytes - request.body_.size()) {
        request.error_ = "the body is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        return 0;
    }
    request.body_.insert(request.body_.end(), data, data + n);
    return n;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, std::vector<Header> headers) {
    return Engine::Current().web().Get(std::move(url), std::move(headers));
}

void WebRequest::Abort() {
    if (IsDone() || !client_) return;
    result_ = Result::ConnectionError;
    error_ = "aborted";
    client_->Remove(*this);
}

WebRequest::~WebRequest() {
    // Only reached with live handles when the request never got into a client's list.
    if (easy_) curl_easy_cleanup(Easy(easy_));
    if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
}

WebClient::WebClient(std::filesystem::path certificateAuthorities)
    : certificateAuthorities_(std::move(certificateAuthorities)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

WebClient::~WebClient() {
    for (auto& request : active_) {
        request->result_ = WebRequest::Result::ConnectionError;
        request->error_ = "aborted: the web client closed";
        curl_multi_remove_handle(Multi(multi_), Easy(request->easy_));
        curl_easy_cleanup(Easy(request->easy_));
        curl_slist_free_all(static_cast<curl_slist*>(request->headerList_));
        request->easy_ = nullptr;
        request->headerList_ = nullptr;
        request->client_ = nullptr;
    }
    active_.clear();
    curl_multi_cleanup(Multi(multi_));
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url,
                                           std::vector<WebRequest::Header> headers) {
    std::shared_ptr<WebRequest> request(new WebRequest());
    request->url_ = std::move(url);
    request->headers_ = std::move(headers);
    auto fail = [&](std::string why) {
        request->result_ = WebRequest::Result::ConnectionError;
        request->error_ = std::move(why);
        return request;
    };
    if (!std::all_of(request->headers_.begin(), request->headers_.end(), IsSafeHeader))
        return fail("a header holds a line break or a bad name");

    CURL* easy = curl_easy_init();
    if (!easy) return fail("could not create a transfer");
    request->easy_ = easy;

    curl_slist* list = nullptr;
    for (const auto& [name, value] : request->headers_) {
        // "name;" is curl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        if (curl_slist* grown = curl_slist_append(list, line.c_str()))
            list = grown;
        else
            return fail("out of memory for headers");
    }
    request->headerList_ = list;

    curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    request->policy_.Apply(easy, request->url_, limits_);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // libcurl's defaults, said out loud: a changed default must not turn them off.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!certificateAuthorities_.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, certificateAuthorities_.c_str());
    // Refused at once when the server announces a larger body; ReceiveBody counts the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(WebRequest::kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WebRequest::ReceiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());

    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK)
        return fail("could not start the transfer");
    request->client_ = this;
    active_.push_back(request);
    return request;
}

void WebClient::Poll() {
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto& request = *static_cast<WebRequest*>(owner);
        const CURLcode code = message->data.result;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &request.responseCode_);
        if (code != CURLE_OK) {
            // Includes a body shorter than announced (CURLE_PARTIAL_FILE) and stalls.
            request.result_ = WebRequest::Result::ConnectionError;
            if (request.error_.empty()) request.error_ = curl_easy_strerror(code);
        } else if (request.responseCode_ >= 200 && request.responseCode_ < 300) {
            request.result_ = WebRequest::Result::Success;
        } else {
            request.result_ = WebRequest::Result::ProtocolError;
            request.error_ = "HTTP " + std::to_string(request.responseCode_);
        }
        Remove(request);  // `message` is not used after this
    }
}

void WebClient::Remove(WebRequest& request) {
    curl_multi_remove_handle(Multi(multi_), Easy(request.easy_));
    curl_easy_cleanup(Easy(request.easy_));
    curl_slist_free_all(static_cast<curl_slist*>(request.headerList_));
    request.easy_ = nullptr;
    request.headerList_ = nullptr;
    request.client_ = nullptr;
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const auto& r) { return r.get() == &request; });
    // May drop the last reference: `request` is not touched after this.
    if (it != active_.end()) active_.erase(it);
}

}  // namespace engine
