// The local content server over loopback: a level's four files as they are on disk, the
// user-agent in its log, and each kind of injected failure as a client sees it.
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/io/Files.h"
#include "tests/support/TempDir.h"
#include "tools/content-server/ContentServer.h"

namespace fs = std::filesystem;
using contentserver::ContentServer;
using contentserver::Faults;

namespace {

// The expected log lines below spell this value out, so they have to change with it.
constexpr const char* kAgent = "com.example.secondlook";

// A small tree with one level's four files and max_level.
class ServedTree : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path levels = dir.path() / "diff" / "levels";
        // Pairs of URL path and body. The two binary bodies give their length (18 and 12 bytes)
        // because a string built from a bare literal stops at the first zero byte, which the JPEG
        // one contains. The JSON entry must stay first: the test of mixed faults reads files[0].
        files = {
            {"/diff/levels/json/42.json", R"({"id":42,"data":[{"x":1,"y":2,"r":40}]})"},
            {"/diff/levels/jpg/42.jpg", std::string("\xff\xd8\xff\xe0 jpeg bytes \x00\x01", 18)},
            {"/diff/levels/thumb/42.jpg", std::string(5000, 't')},
            {"/diff/levels/png/42.png", std::string("\x89PNG\r\n\x1a\n png", 12)},
            {"/diff/max_level", "42"},
        };
        for (const auto& [path, body] : files) {
            // substr(1) drops the leading slash; joining an absolute path to dir.path() would
            // discard the folder and point at the root of the disk.
            fs::create_directories((dir.path() / path.substr(1)).parent_path());
            ASSERT_TRUE(engine::files::WriteAtomically(dir.path() / path.substr(1), body));
        }
        server = std::make_unique<ContentServer>(dir.path());
        port = server->Start();
        ASSERT_GT(port, 0);
    }
    // Makes a new client for each request. The result is false when no whole response arrived, so
    // a caller that expects a cut or a timeout must test it before using ->.
    httplib::Result Get(const std::string& path) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(5, 0);
        return client.Get(path.c_str(), {{"user-agent", kAgent}});
    }

    testing_support::TempDir dir;
    std::vector<std::pair<std::string, std::string>> files;
    // Declared after `dir`, so it is destroyed first and the server is gone before the folder it
    // serves.
    std::unique_ptr<ContentServer> server;
    int port = 0;
};

}  // namespace

TEST_F(ServedTree, ServesALevelsFourFilesAsTheyAreOnDisk) {
    for (const auto& [path, body] : files) {
        auto res = Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_EQ(res->body, body) << path;
    }
    EXPECT_EQ(Get("/diff/levels/jpg/42.jpg")->get_header_value("Content-Type"), "image/jpeg");
    // Level 43 is not in the tree, and a path that climbs out of the root with ".." gets the same
    // plain 404.
    EXPECT_EQ(Get("/diff/levels/json/43.json")->status, 404);
    EXPECT_EQ(Get("/diff/../../etc/passwd")->status, 404);
}

TEST_F(ServedTree, LogsEveryRequestWithItsUserAgent) {
    std::vector<std::string> lines;
    std::mutex lock;
    // The logger may be called on a server thread while the test runs, so `lines` is only touched
    // under the lock, here and in the checks below.
    server->SetLogger([&](const contentserver::RequestRecord& r) {
        std::lock_guard guard(lock);
        lines.push_back(contentserver::LogLine(r));
    });
    Get("/diff/max_level");
    Get("/diff/levels/png/43.png");
    const auto requests = server->Requests();
    // Fatal, because the lines after it index both records. The request for a file that does not
    // exist is recorded like the one that succeeded.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].userAgent, kAgent);
    EXPECT_EQ(requests[0].path, "/diff/max_level");
    EXPECT_EQ(requests[1].status, 404);
    std::lock_guard guard(lock);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "GET /diff/max_level 200 user-agent=\"com.example.secondlook\"");
}

TEST_F(ServedTree, FailsAnExactShareOfRequests) {
    server->SetFaults({.failShare = 0.25, .failStatuses = {503}});
    std::vector<int> statuses;
    for (int i = 0; i < 8; ++i) statuses.push_back(Get("/diff/max_level")->status);
    // The share is counted, not drawn at random: 0.25 fails every fourth request, here the 4th and
    // the 8th.
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 503, 200, 200, 200, 503}));
    auto failed = Get("/diff/max_level");  // the 9th: served again
    EXPECT_EQ(failed->status, 200);
}

TEST_F(ServedTree, AnswersEveryRequestWithAnErrorStatusWhenTold) {
    // The file asked for exists, so even the 404 can only come from the forced status. Each
    // SetFaults call takes effect on the running server.
    for (int status : {404, 500, 503}) {
        server->SetFaults({.forceStatus = status});
        auto res = Get("/diff/levels/json/42.json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, status);
        EXPECT_TRUE(res->body.empty());
    }
}

TEST_F(ServedTree, CutsBodiesShort) {
    server->SetFaults({.truncateShare = 1.0});
    auto res = Get("/diff/levels/thumb/42.jpg");
    // The client was promised 5000 bytes and got half before the connection closed.
    EXPECT_FALSE(res);
    // The client sees only a failed request; the server's record shows that the cut was the cause.
    EXPECT_EQ(server->Requests().back().fault, contentserver::Fault::CutShort);
    // Default faults turn the injection off, and the same file then arrives whole from the same
    // server.
    server->SetFaults({});
    auto whole = Get("/diff/levels/thumb/42.jpg");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body.size(), 5000u);
}

// Shares of several kinds together pick different requests: each kind counts among the
// requests the kinds before it left alone.
TEST_F(ServedTree, KindsOfFaultTakeTheirSharesWithoutSharingRequests) {
    // Slowness is counted apart from the other kinds, over all requests: 0.5 slows the 2nd, 4th,
    // 6th and 8th, whatever else happens to them. The two fail statuses are used in turn, 500 for
    // the 4th request and 503 for the 8th.
    server->SetFaults({.failShare = 0.25,
                       .failStatuses = {500, 503},
                       .truncateShare = 1.0 / 3,
                       .emptyShare = 0.5,
                       .corruptShare = 1.0,
                       .slowShare = 0.5,
                       .slowMs = 1});
    const std::string json = files[0].second;
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        auto res = Get(files[0].first);
        // Requests go out one at a time, so the last record belongs to the response just received.
        const contentserver::RequestRecord record = server->Requests().back();
        std::string what = std::to_string(record.status);
        if (record.fault == contentserver::Fault::CutShort) what = "cut";
        // "?" marks a request where the client did not see what the record claims, which then
        // fails the comparison below. `res` is tested first because it may hold no response.
        if (record.fault == contentserver::Fault::Empty)
            what = res && res->body.empty() ? "empty" : "?";
        // Corruption keeps the length and changes the bytes, so a client cannot notice it by size
        // alone.
        if (record.fault == contentserver::Fault::Corrupt)
            what = res && res->body.size() == json.size() && res->body != json ? "corrupt" : "?";
        if (record.slow) what += "+slow";
        seen.push_back(what);
    }
    // fail: the 4th and 8th; truncate: every third of the other six (the 3rd and 7th);
    // empty: every second of the four left (the 2nd and 6th); corrupt: the last two.
    EXPECT_EQ(seen, (std::vector<std::string>{"corrupt", "empty+slow", "cut", "500+slow", "corrupt",
                                              "empty+slow", "cut", "503+slow"}));
    // The second request was both empty and slow: the log keeps its status of 200 and adds a mark
    // for each.
    EXPECT_EQ(
        contentserver::LogLine(server->Requests()[1]),
        "GET /diff/levels/json/42.json 200 (empty) (slow) user-agent=\"com.example.secondlook\"");
}

TEST_F(ServedTree, AnswersSlowlyEnoughForAClientTimeout) {
    // The delay of 1500 ms is far above the client's limit of 200 ms, so the timeout does not hang
    // on the speed of the machine.
    server->SetFaults({.delayMs = 1500});
    httplib::Client impatient("127.0.0.1", port);
    impatient.set_read_timeout(0, 200000);  // 0.2 s
    EXPECT_FALSE(impatient.Get("/diff/max_level"));
    server->SetFaults({});
}
