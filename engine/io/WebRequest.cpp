#include "engine/io/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <mutex>

namespace engine {

namespace {

constexpr long kConnectTimeoutSeconds = 15;

// The header keeps curl's handles as void* so that its includers need no curl headers; these casts
// give the types back.
CURL* Easy(void* handle) {
    return static_cast<CURL*>(handle);
}
CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

// Headers are given by the game; a line break in one would smuggle in another header.
bool IsSafeHeader(const WebRequest::Header& header) {
    // A NUL would cut the line short, as curl reads it as a C string. A colon in the name would
    // end the name early.
    auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    return !header.first.empty() && header.first.find(':') == std::string::npos &&
           std::none_of(header.first.begin(), header.first.end(), bad) &&
           std::none_of(header.second.begin(), header.second.end(), bad);
}

}  // namespace

// Network thread. Taking less than offered makes curl end the transfer with a write error.
std::size_t WebRequest::ReceiveBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<WebRequest*>(self);
    const std::size_t n = size * count;
    Answer& answer = request.answer_;
    if (n > kMaxBodyBytes - answer.body.size()) {
        answer.error = "the body is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        return 0;
    }
    answer.body.insert(answer.body.end(), data, data + n);
    return n;
}

namespace {
WebClient* g_client = nullptr;
}

void WebRequest::SetClient(WebClient* client) {
    g_client = client;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, std::vector<Header> headers) {
    assert(g_client && "no engine is running");
    return g_client->Get(std::move(url), std::move(headers));
}

WebRequest::Result WebRequest::result() const {
    if (aborted_) return Result::ConnectionError;
    return handedOver_ ? answer_.result : Result::InProgress;
}

const std::string& WebRequest::error() const {
    static const std::string aborted = "aborted", none;
    if (aborted_) return aborted;
    return handedOver_ ? answer_.error : none;
}

const Bytes& WebRequest::bytes() const {
    static const Bytes none;
    return handedOver_ && !aborted_ ? answer_.body : none;
}

void WebRequest::Abort() {
    if (IsDone() || !client_) return;
    aborted_ = true;
    // The client lets go of it; `this` may be gone after the call.
    client_->Abort(*this);
}

const WebRequest::Answer& WebRequest::WaitForAnswer() const {
    arrived_.Wait();
    return answer_;
}

void WebRequest::Arrive(Result result, std::string error) {
    answer_.result = result;
    if (answer_.error.empty()) answer_.error = std::move(error);
    if (easy_) curl_easy_cleanup(Easy(easy_));
    if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
    easy_ = nullptr;
    headerList_ = nullptr;
    arrived_.Raise();  // queues the work waiting for the answer
}

WebRequest::~WebRequest() {
    // Only reached with live handles when the request never got to the network thread.
    if (easy_) curl_easy_cleanup(Easy(easy_));
    // Freed after the easy handle, which uses the list without copying it.
    if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
}

WebClient::WebClient(std::filesystem::path certificateAuthorities)
    : certificateAuthorities_(std::move(certificateAuthorities)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // One connection to a host, kept alive, carries every request to it: several at once
    // over HTTP/2, one after another over HTTP/1.1, without a new handshake for each.
    curl_multi_setopt(Multi(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 1L);
    curl_multi_setopt(Multi(multi_), CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    thread_ = std::thread([this] { Run(); });
}

WebClient::~WebClient() {
    {
        std::lock_guard guard(inboxLock_);
        closing_ = true;
    }
    Wake();
    thread_.join();
    // The thread has ended every transfer; the game's requests read as ended now.
    for (auto& request : active_) {
        request->handedOver_ = true;
        request->client_ = nullptr;
    }
    active_.clear();
    curl_multi_cleanup(Multi(multi_));
}

void WebClient::Wake() {
    curl_multi_wakeup(Multi(multi_));
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url,
                                           std::vector<WebRequest::Header> headers) {
    std::shared_ptr<WebRequest> request(new WebRequest());
    request->url_ = std::move(url);
    request->headers_ = std::move(headers);
    auto fail = [&](std::string why) {
        request->Arrive(WebRequest::Result::ConnectionError, std::move(why));
        request->handedOver_ = true;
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

    request->client_ = this;
    active_.push_back(request);
    {
        std::lock_guard guard(inboxLock_);
        toStart_.push_back(request);
    }
    Wake();
    return request;
}

void WebClient::Poll() {
    std::erase_if(active_, [](const std::shared_ptr<WebRequest>& request) {
        if (!request->HasArrived()) return false;
        request->handedOver_ = true;
        request->client_ = nullptr;
        return true;
    });
}

void WebClient::Abort(WebRequest& request) {
    const auto it = std::find_if(active_.begin(), active_.end(),
                                 [&](const auto& r) { return r.get() == &request; });
    if (it == active_.end()) return;
    request.client_ = nullptr;
    {
        std::lock_guard guard(inboxLock_);
        toAbort_.push_back(*it);
    }
    active_.erase(it);  // may drop the game's last reference but for the inbox's
    Wake();
}

void WebClient::Run() {
    CURLM* multi = Multi(multi_);
    const auto finish = [&](WebRequest& request, WebRequest::Result result, std::string error) {
        curl_multi_remove_handle(multi, Easy(request.easy_));
        request.Arrive(result, std::move(error));
        std::erase_if(transfers_, [&](const auto& r) { return r.get() == &request; });
    };
    while (true) {
        std::vector<std::shared_ptr<WebRequest>> starting, aborting;
        bool closing = false;
        {
            std::lock_guard guard(inboxLock_);
            starting.swap(toStart_);
            aborting.swap(toAbort_);
            closing = closing_;
        }
        for (auto& request : starting) {
            if (curl_multi_add_handle(multi, Easy(request->easy_)) == CURLM_OK)
                transfers_.push_back(std::move(request));
            else
                request->Arrive(WebRequest::Result::ConnectionError,
                                "could not start the transfer");
        }
        for (auto& request : aborting)
            if (!request->HasArrived())
                finish(*request, WebRequest::Result::ConnectionError, "aborted");
        if (closing) break;

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            auto& request = *static_cast<WebRequest*>(owner);
            const CURLcode code = message->data.result;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE,
                              &request.answer_.responseCode);
            const long status = request.answer_.responseCode;
            // `message` is not used after this.
            if (code != CURLE_OK)
                // Includes a body shorter than announced (CURLE_PARTIAL_FILE) and stalls.
                finish(request, WebRequest::Result::ConnectionError, curl_easy_strerror(code));
            else if (status >= 200 && status < 300)
                finish(request, WebRequest::Result::Success, "");
            else
                finish(request, WebRequest::Result::ProtocolError,
                       "HTTP " + std::to_string(status));
        }
        // Sleeps until a socket is ready, curl's own timer is due, or Wake.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& request : transfers_) {
        curl_multi_remove_handle(multi, Easy(request->easy_));
        request->Arrive(WebRequest::Result::ConnectionError, "aborted: the web client closed");
    }
    transfers_.clear();
}

}  // namespace engine
