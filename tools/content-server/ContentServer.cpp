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

// Whether the n-th request (from 0) of a kind misbehaves, for an exact share.
bool Chosen(std::uint64_t n, double share) {
    if (share <= 0) return false;
    if (share >= 1) return true;
    return std::floor((n + 1) * share) > std::floor(n * share);
}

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
    mutable std::mutex lock;
    Faults faults;
    std::function<void(const RequestRecord&)> logger;
    std::vector<RequestRecord> requests;
    std::uint64_t served = 0;  // requests so far, for the shares
    bool running = false;

    void Record(RequestRecord r) {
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
        std::uint64_t n;
        {
            std::lock_guard guard(lock);
            f = faults;
            n = served++;
        }
        RequestRecord record{req.method, req.path, req.get_header_value("user-agent"), 0, false};
        if (f.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(f.delayMs));

        if (f.forceStatus != 0 || Chosen(n, f.failShare)) {
            res.status = f.forceStatus != 0 ? f.forceStatus : f.failStatus;
            record.status = res.status;
            Record(record);
            return;
        }
        // The path must stay inside the tree.
        const fs::path relative = fs::path(req.path).relative_path().lexically_normal();
        const bool escapes = relative.empty() || *relative.begin() == "..";
        const fs::path file = root / relative;
        std::optional<std::string> body;
        if (!escapes && fs::is_regular_file(file)) body = ReadFile(file);
        if (!body) {
            res.status = 404;
            record.status = 404;
            Record(record);
            return;
        }
        res.status = 200;
        record.status = 200;
        if (Chosen(n, f.truncateShare) && body->size() > 1) {
            // Announce the whole length, send half, then drop the connection.
            auto data = std::make_shared<std::string>(std::move(*body));
            const std::size_t half = data->size() / 2;
            res.set_content_provider(
                data->size(), ContentType(file),
                [data, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset >= half) return false;
                    sink.write(data->data() + offset, half - offset);
                    return true;
                });
            record.truncated = true;
        } else {
            res.set_content(std::move(*body), ContentType(file).c_str());
        }
        Record(record);
    }
};

ContentServer::ContentServer(fs::path root, Faults faults) : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(root);
    impl_->faults = faults;
    impl_->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        impl_->Handle(req, res);
    });
}

ContentServer::~ContentServer() {
    Stop();
}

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
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->running = false;
}

void ContentServer::SetFaults(const Faults& faults) {
    std::lock_guard guard(impl_->lock);
    impl_->faults = faults;
    impl_->served = 0;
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
    if (r.truncated) line += " (cut short)";
    line += " user-agent=\"" + r.userAgent + "\"";
    return line;
}

}  // namespace contentserver
