#pragma once
// The local content server: serves a content tree (diff/levels/..., diff/max_level,
// diff/daily/...) as static files on loopback, logs every request with its user-agent,
// and on request misbehaves the way real networks do, for tests of the download code.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace contentserver {

// What goes wrong, and how often. Shares are exact and repeatable: with a share of 0.25
// every fourth request of its kind misbehaves (the 4th, 8th, ...).
struct Faults {
    double failShare = 0;  // answered with `failStatus` and an empty body
    int failStatus = 503;
    double truncateShare = 0;  // the body is cut off half way and the connection closed
    int delayMs = 0;           // every answer waits this long first
    int forceStatus = 0;       // when not 0, every request gets this status, no body
};

struct RequestRecord {
    std::string method, path, userAgent;
    int status = 0;
    bool truncated = false;
};

class ContentServer {
public:
    explicit ContentServer(std::filesystem::path root, Faults faults = {});
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Listens on host:port (port 0: any free one) and serves on a thread of its own.
    // Returns the port, or -1 when it cannot listen.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    void Stop();

    void SetFaults(const Faults& faults);
    // Called for every request once it is answered (from the server's threads).
    void SetLogger(std::function<void(const RequestRecord&)> logger);
    std::vector<RequestRecord> Requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The line the server logs for a request.
std::string LogLine(const RequestRecord& r);

}  // namespace contentserver
