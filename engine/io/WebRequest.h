#pragma once
// HTTP GET on libcurl's multi interface, advanced once per frame by the engine: no thread
// of its own.
//
// What a request accepts: http and https only; over https the server's certificate chain
// and its host name are verified; a body of at most kMaxBodyBytes (after decompression), a
// larger one ends the request as a connection error; redirects and time as
// engine/io/TransferPolicy.h says.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/TransferPolicy.h"

namespace engine {

class WebClient;

class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };
    using Header = std::pair<std::string, std::string>;
    // No level file comes near this; a body past it is not a level file.
    static constexpr std::size_t kMaxBodyBytes = 32u << 20;

    // Starts a request on the engine's client.
    static std::shared_ptr<WebRequest> Get(std::string url, std::vector<Header> headers = {});

    bool IsDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    // Success: a 2xx answer. ConnectionError: no answer, a timeout, a cut or too large
    // body, a certificate that is not trusted. ProtocolError: the server answered with
    // another status.
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    const Bytes& bytes() const { return body_; }
    std::string text() const { return {body_.begin(), body_.end()}; }
    const std::string& url() const { return url_; }
    void Abort();

    ~WebRequest();

private:
    friend class WebClient;
    WebRequest() = default;
    static std::size_t ReceiveBody(char* data, std::size_t size, std::size_t count, void* self);
    std::string url_;
    std::vector<Header> headers_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    Bytes body_;
    WebClient* client_ = nullptr;
    void* easy_ = nullptr;        // CURL*
    void* headerList_ = nullptr;  // curl_slist*
    TransferPolicy policy_;
};

class WebClient {
public:
    // `certificateAuthorities`: a PEM file of the authorities to trust instead of the
    // system's (a test's own); empty: the system's.
    explicit WebClient(std::filesystem::path certificateAuthorities = {});
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    std::shared_ptr<WebRequest> Get(std::string url, std::vector<WebRequest::Header> headers);
    // Moves every transfer on without blocking and completes the finished ones.
    void Poll();
    std::size_t activeCount() const { return active_.size(); }
    // For requests started from now on.
    void SetLimits(const TransferLimits& limits) { limits_ = limits; }

private:
    friend class WebRequest;
    void Remove(WebRequest& request);
    void* multi_ = nullptr;  // CURLM*
    std::filesystem::path certificateAuthorities_;
    std::vector<std::shared_ptr<WebRequest>> active_;
    TransferLimits limits_;
};

}  // namespace engine
