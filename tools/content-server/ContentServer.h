#pragma once
// The local content server: serves a content tree (diff/levels/..., diff/max_level,
// diff/daily/...) as static files on loopback, logs every request with its user-agent,
// and on request misbehaves the way real networks do, for tests of the download code.
#include <atomic>
#include <chrono>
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
// every fourth request of those a kind looks at misbehaves (the 4th, 8th, ...). The kinds
// that change the answer look in this order, each at the requests the earlier ones left
// alone: fail, truncate, empty, corrupt. Slow answers are chosen among all requests, and a
// slow answer can misbehave in another way too.
struct Faults {
    double failShare = 0;                   // answered with an error status and an empty body
    std::vector<int> failStatuses = {503};  // the statuses of failed answers, in turn
    double truncateShare = 0;  // the body is cut off half way and the connection closed
    double emptyShare = 0;     // 200 with an empty body
    double corruptShare = 0;   // 200 with a body of the right length that is no level file
    double slowShare = 0;      // these answers wait `slowMs` first
    int slowMs = 0;
    int delayMs = 0;      // every answer waits this long first
    int forceStatus = 0;  // when not 0, every request gets this status, no body
};

enum class Fault { None, Failed, CutShort, Empty, Corrupt };

struct RequestRecord {
    using Clock = std::chrono::steady_clock;
    std::string method, path, userAgent;
    int status = 0;
    Fault fault = Fault::None;
    bool slow = false;
    int clientPort = 0;  // which connection asked
    Clock::time_point received, answered;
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
