/*
 * Answers HTTP GET requests with files below a root directory and spoils a chosen share of the
 * answers. Each request copies the fault settings and draws its decision under one mutex, then
 * waits, reads the file and fills in the response without holding it. It ends by storing a record
 * and calling the logger. Counters, not chance, pick the spoiled requests, so the same sequence of
 * requests gives the same faults. Listening runs on a thread of its own, which must be joined
 * before the state it uses is destroyed.
 */
#include "tools/content-server/ContentServer.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace contentserver {

namespace fs = std::filesystem;

namespace {

std::string ContentType(const fs::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".png") return "image/png";
    return "text/plain";
}

// Whether the n-th request (from 0) a kind looks at misbehaves, for an exact share.
bool Chosen(std::uint64_t n, double share) {
    if (share <= 0) return false;
    if (share >= 1) return true;
    // True when the running total n * share passes a whole number. With a share of 0.4 the totals
    // are 0.4, 0.8, 1.2, 1.6, 2.0, so n = 2 and n = 4 are chosen: two in five.
    return std::floor(static_cast<double>(n + 1) * share) >
           std::floor(static_cast<double>(n) * share);
}

// Each kind counts the requests it looked at, for its share.
struct FaultCounters {
    // `failed` differs from the rest: it counts failed answers and picks the next entry of
    // `failStatuses`.
    std::uint64_t fail = 0, truncate = 0, empty = 0, corrupt = 0, slow = 0, failed = 0;
};

struct Decision {
    Fault fault = Fault::None;
    int status = 0;  // of a failed answer
    bool slow = false;
};

// The caller must hold the lock, as the counters are shared. A counter in the chain advances only
// when its condition is reached: with fail and truncate both at 0.5, requests 2, 4, 6 fail,
// truncate looks at 1, 3, 5, 7 and takes 3 and 7.
Decision Decide(const Faults& f, FaultCounters& n) {
    Decision d;
    d.slow = Chosen(n.slow++, f.slowShare);
    if (Chosen(n.fail++, f.failShare)) {
        d.fault = Fault::Failed;
        // An empty list must not reach the modulo, which would divide by zero.
        d.status =
            f.failStatuses.empty() ? 503 : f.failStatuses[n.failed++ % f.failStatuses.size()];
    } else if (Chosen(n.truncate++, f.truncateShare)) {
        d.fault = Fault::CutShort;
    } else if (Chosen(n.empty++, f.emptyShare)) {
        d.fault = Fault::Empty;
    } else if (Chosen(n.corrupt++, f.corruptShare)) {
        d.fault = Fault::Corrupt;
    }
    return d;
}

const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "";
        case Fault::Failed:
            return "failed";
        case Fault::CutShort:
            return "cut short";
        case Fault::Empty:
            return "empty";
        case Fault::Corrupt:
            return "corrupt";
    }
    return "";
}

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string. Binary
// mode keeps the bytes unchanged.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

struct ContentServer::Impl {
    fs::path root;
    httplib::Server server;
    std::thread thread;
    // Guards `faults`, `logger`, `requests` and `counters`.
    mutable std::mutex lock;
    Faults faults;
    std::function<void(const RequestRecord&)> logger;
    std::vector<RequestRecord> requests;
    FaultCounters counters;
    bool running = false;

    void Record(RequestRecord r) {
        r.answered = RequestRecord::Clock::now();
        // The logger is copied and called after the lock is released, so it may itself call
        // Requests() or SetFaults() without deadlocking.
        std::function<void(const RequestRecord&)> log;
        {
            std::lock_guard guard(lock);
            requests.push_back(r);
            log = logger;
        }
        if (log) log(r);
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Faults f;
        Decision decision;
        {
            std::lock_guard guard(lock);
            f = faults;
            decision = Decide(f, counters);
        }
        RequestRecord record{.method = req.method,
                             .path = req.path,
                             .userAgent = req.get_header_value("user-agent"),
                             .slow = decision.slow,
                             .clientPort = req.remote_port,
                             .received = RequestRecord::Clock::now(),
                             .answered = {}};
        // The delays add up: `delayMs` 100 and `slowMs` 400 make a slow answer wait 500 ms.
        // `received` is taken before this, so the wait shows in the record.
        const int wait = f.delayMs + (decision.slow ? f.slowMs : 0);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));

        // Comes before the file lookup, so missing paths get this status too. A forced status wins
        // over a drawn failure and is recorded as no fault.
        if (f.forceStatus != 0 || decision.fault == Fault::Failed) {
            res.status = f.forceStatus != 0 ? f.forceStatus : decision.status;
            record.status = res.status;
            record.fault = f.forceStatus != 0 ? Fault::None : Fault::Failed;
            Record(record);
            return;
        }
        // The path must stay inside the tree.
        const fs::path relative = fs::path(req.path).relative_path().lexically_normal();
        const bool escapes = relative.empty() || *relative.begin() == "..";
        const fs::path file = root / relative;
        std::optional<std::string> body;
        if (!escapes && fs::is_regular_file(file)) body = ReadFile(file);
        // Refused, missing and unreadable paths all end here. A fault drawn for such a request is
        // used up but not recorded.
        if (!body) {
            res.status = 404;
            record.status = 404;
            Record(record);
            return;
        }
        res.status = 200;
        record.status = 200;
        record.fault = decision.fault;
        switch (decision.fault) {
            case Fault::CutShort:
                // Half of a single byte is nothing, so bodies this short are sent whole and
                // recorded without a fault.
                if (body->size() > 1) {
                    CutShort(res, std::move(*body), ContentType(file));
                    break;
                }
                record.fault = Fault::None;
                [[fallthrough]];
            case Fault::None:
            case Fault::Failed:
                res.set_content(std::move(*body), ContentType(file).c_str());
                break;
            case Fault::Empty:
                res.set_content("", ContentType(file).c_str());
                break;
            case Fault::Corrupt:
                // Changes every byte but keeps the length, so a length check alone does not
                // notice.
                for (char& c : *body) c = static_cast<char>(c ^ 0x5A);
                res.set_content(std::move(*body), ContentType(file).c_str());
                break;
        }
        Record(record);
    }

    // Announces the whole length, sends half, then drops the connection.
    static void CutShort(httplib::Response& res, std::string whole, const std::string& type) {
        // The provider runs after the handler has returned, so the lambda shares ownership of the
        // body.
        auto data = std::make_shared<std::string>(std::move(whole));
        const std::size_t half = data->size() / 2;
        res.set_content_provider(
            data->size(), type,
            [data, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // For 10 bytes the first call sends 5; the next, at offset 5, returns false, which
                // makes httplib give up on the connection.
                if (offset >= half) return false;
                sink.write(data->data() + offset, half - offset);
                return true;
            });
    }
};

ContentServer::ContentServer(fs::path root, Faults faults) : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(root);
    impl_->faults = faults;
    // The header and the body go out as separate writes: with Nagle's algorithm the body of
    // an answer on a kept connection would wait for the client's delayed acknowledgement.
    impl_->server.set_tcp_nodelay(true);
    impl_->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        impl_->Handle(req, res);
    });
}

ContentServer::~ContentServer() {
    Stop();
}

// Binds on the calling thread so that a failure can be returned. The port is returned even if the
// loop is not yet running after 2000 waits of 1 ms.
int ContentServer::Start(const std::string& host, int port) {
    if (impl_->running) return -1;
    const int bound = port == 0 ? impl_->server.bind_to_any_port(host)
                                : (impl_->server.bind_to_port(host, port) ? port : -1);
    if (bound < 0) return -1;
    impl_->running = true;
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // Bound already, so requests queue up; waiting for the loop keeps Stop() right after
    // Start() from racing it.
    for (int i = 0; i < 2000 && !impl_->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void ContentServer::Stop() {
    if (!impl_->running) return;
    // Must precede the join, which waits for the listening loop to end.
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->running = false;
}

void ContentServer::SetFaults(const Faults& faults) {
    std::lock_guard guard(impl_->lock);
    impl_->faults = faults;
    // Shares start afresh: at 0.25 the 4th request from here is the next one chosen. Stored
    // records stay.
    impl_->counters = {};
}

void ContentServer::SetLogger(std::function<void(const RequestRecord&)> logger) {
    std::lock_guard guard(impl_->lock);
    impl_->logger = std::move(logger);
}

std::vector<RequestRecord> ContentServer::Requests() const {
    std::lock_guard guard(impl_->lock);
    return impl_->requests;
}

std::string LogLine(const RequestRecord& r) {
    std::string line = r.method + " " + r.path + " " + std::to_string(r.status);
    // A failed answer already shows in its status, so only faults hidden behind a 200 are named.
    if (r.fault != Fault::None && r.fault != Fault::Failed)
        line += std::string(" (") + FaultName(r.fault) + ")";
    if (r.slow) line += " (slow)";
    line += " user-agent=\"" + r.userAgent + "\"";
    return line;
}

}  // namespace contentserver
