#pragma once
// HTTP GET on libcurl's multi interface, driven by a network thread of the client's own
// that sleeps in curl's wait until a socket is ready or a request comes: a transfer moves
// at the speed of the wire, never a frame's step at a time. Requests to one host share one
// connection, kept alive between them (several at once over HTTP/2, in turn over HTTP/1.1),
// so a level's files cost one connection, not one each.
//
// The game sees an answer at the start of the frame after it arrived (WebClient::Poll, run
// by the engine), so within a frame a request's state never changes under it. Work that
// should not wait for a frame (checking and writing a downloaded file) is queued on the
// engine's workers behind the request's arrival (Workers::RunAfter, engine/core/Workers.h)
// and begins the moment the body is in.
//
// What a request accepts: http and https only; over https the server's certificate chain
// and its host name are verified; a body of at most kMaxBodyBytes (after decompression), a
// larger one ends the request as a connection error; redirects and time as
// engine/io/TransferPolicy.h says.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Workers.h"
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

    // What came back: written by the network thread before the request counts as arrived,
    // never changed after.
    struct Answer {
        // Success: a 2xx answer. ConnectionError: no answer, a timeout, a cut or too large
        // body, a certificate that is not trusted, an abort. ProtocolError: the server
        // answered with another status.
        Result result = Result::InProgress;
        long responseCode = 0;
        std::string error;
        Bytes body;
    };

    // Starts a request on the engine's client.
    static std::shared_ptr<WebRequest> Get(std::string url, std::vector<Header> headers = {});
    // The running engine installs its client, which Get starts requests on (nullptr: none
    // runs).
    static void SetClient(WebClient* client);

    // --- main thread: the answer as the game sees it, from the frame after it arrived ---
    bool IsDone() const { return result() != Result::InProgress; }
    Result result() const;
    long responseCode() const { return handedOver_ ? answer_.responseCode : 0; }
    const std::string& error() const;
    const Bytes& bytes() const;
    std::string text() const {
        const Bytes& b = bytes();
        return {b.begin(), b.end()};
    }
    const std::string& url() const { return url_; }
    // Ends the transfer; the request reads as a connection error at once.
    void Abort();

    // --- any thread -------------------------------------------------------------------
    // Blocks until the answer is in (or the request failed, was aborted, or its client
    // closed) and gives it; it stays as it is from then on.
    const Answer& WaitForAnswer() const;
    bool HasArrived() const { return arrived_.IsRaised(); }
    // Raised as the answer is in, on the network thread; every request's is raised, at the
    // latest when its client closes, so work queued behind it may hold the request.
    const Signal& arrival() const { return arrived_; }

    ~WebRequest();

private:
    friend class WebClient;
    WebRequest() = default;
    static std::size_t ReceiveBody(char* data, std::size_t size, std::size_t count, void* self);
    void Arrive(WebRequest::Result result, std::string error);

    std::string url_;
    std::vector<Header> headers_;
    Answer answer_;  // the network thread's until `arrived_`
    Signal arrived_;
    bool handedOver_ = false;      // main thread: the game sees `answer_`
    bool aborted_ = false;         // main thread
    WebClient* client_ = nullptr;  // main thread: until handed over or aborted
    void* easy_ = nullptr;         // CURL*
    void* headerList_ = nullptr;   // curl_slist*
    TransferPolicy policy_;        // set up on the main thread, read by curl
};

class WebClient {
public:
    // `certificateAuthorities`: a PEM file of the authorities to trust instead of the
    // system's (a test's own); empty: the system's.
    explicit WebClient(std::filesystem::path certificateAuthorities = {});
    // Ends every transfer still out; their requests read as connection errors.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    std::shared_ptr<WebRequest> Get(std::string url, std::vector<WebRequest::Header> headers);
    // Main thread, once a frame: hands the answers that arrived to the game.
    void Poll();
    // Requests the game is waiting for: started, not handed over or aborted.
    std::size_t activeCount() const { return active_.size(); }
    // For requests started from now on.
    void SetLimits(const TransferLimits& limits) { limits_ = limits; }

private:
    friend class WebRequest;
    void Run();  // the network thread
    void Abort(WebRequest& request);
    void Wake();

    void* multi_ = nullptr;  // CURLM*, the network thread's once it runs
    std::filesystem::path certificateAuthorities_;
    std::vector<std::shared_ptr<WebRequest>> active_;  // main thread
    TransferLimits limits_;                            // main thread

    // Handed from the main thread to the network thread.
    std::mutex inboxLock_;
    std::vector<std::shared_ptr<WebRequest>> toStart_, toAbort_;
    bool closing_ = false;

    std::vector<std::shared_ptr<WebRequest>> transfers_;  // the network thread's
    // The client's own network thread, not one of the engine's workers: it sleeps in curl's
    // wait for as long as transfers are out, which a worker must never do. Started by the
    // constructor, joined by the destructor.
    std::thread thread_;
};

}  // namespace engine
