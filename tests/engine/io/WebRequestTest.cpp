/*
 * Runs the web client against a real HTTP server on loopback whose routes each play one kind of
 * answer: a plain body, a redirect, an error, a cut, oversized or endless body. A request is
 * started with Get and carries on by itself, but its outcome becomes visible to its holder only at
 * a Poll, which the engine does once a frame; refusals at the start and aborts show at once. The
 * tests therefore start requests, poll until they are done and then compare result, response code
 * and body. The server handles requests on its own threads, so what it records for a test is
 * guarded by a mutex.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/io/WebRequest.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LoopbackPort.h"

namespace {

using engine::Bytes;
using engine::WebClient;
using engine::WebRequest;
using Result = WebRequest::Result;

// A real HTTP server on a free loopback port, serving what the game's requests meet.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads while the test reads the value from its own.
            std::lock_guard lock(mutex_);
            userAgent_ = req.get_header_value("user-agent");
            res.set_content("342", "text/plain");
        });
        // Which connection asked: the client's port.
        server_.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            std::string all(256, '\0');
            // Every byte value once, zero included, so treating the body as text anywhere on the
            // way would show.
            for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<char>(i);
            res.set_content(all, "image/jpeg");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/bytes");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/diff/max_level");
        });
        // One byte past the bound, announced, and the same with no length given.
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(WebRequest::kMaxBodyBytes + 1, 'x'), "image/jpeg");
        });
        server_.Get("/huge-unannounced", [](const httplib::Request&, httplib::Response& res) {
            // Without a length the client cannot refuse up front; it has to count what arrives.
            res.set_chunked_content_provider(
                "image/jpeg",
                [sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    const std::string chunk(1 << 20, 'x');
                    // Tested before the next chunk is added, so the stream ends only once more
                    // than the bound has been sent.
                    if (sent > WebRequest::kMaxBodyBytes) {
                        sink.done();
                        return true;
                    }
                    sent += chunk.size();
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        server_.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("try later", "text/plain");
        });
        // Announces 100000 bytes, sends 1000, then drops the connection.
        server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100000, "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         const std::string part(1000, 'x');
                                         sink.write(part.data(), part.size());
                                         return false;
                                     });
        });
        // The same machine by another host name: another host to the game.
        server_.Get("/to-other-host", [this](const httplib::Request&, httplib::Response& res) {
            // `port_` is read when the request comes in, since it is not known yet while the
            // routes are being set up.
            res.set_redirect("http://localhost:" + std::to_string(port_) + "/bytes");
        });
        // A few bytes a second, or a steady 2 KB/s that never ends: each stops when the
        // client goes, or after a minute.
        const auto trickle = [](std::size_t bytes, int everyMs) {
            return [bytes, everyMs](const httplib::Request&, httplib::Response& res) {
                res.set_chunked_content_provider(
                    "image/jpeg",
                    [bytes, everyMs, sent = 0](std::size_t, httplib::DataSink& sink) mutable {
                        if (sent++ * everyMs > 60'000) {
                            sink.done();
                            return true;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
                        const std::string part(bytes, 'x');
                        return sink.write(part.data(), part.size());
                    });
            };
        };
        // One byte each 500 ms is 2 bytes a second; 200 bytes each 100 ms is 2000 a second. The
        // limits test puts its low-speed bound between the two.
        server_.Get("/two-bytes-a-second", trickle(1, 500));
        server_.Get("/steady-never-ending", trickle(200, 100));
        // Bound only after all routes are in place. The constructor then waits until the server
        // runs, so a test can send its first request straight away.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // stop() makes the listening call return; joining first would wait for ever, and
        // destroying a thread that was not joined ends the process.
        server_.stop();
        thread_.join();
    }

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    std::string userAgent() {
        std::lock_guard lock(mutex_);
        return userAgent_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string userAgent_;
};

// Polls as the engine does once a frame. The cap only keeps a broken client from hanging.
void PollUntilDone(WebClient& client, const std::vector<std::shared_ptr<WebRequest>>& requests) {
    auto allDone = [&] {
        return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->IsDone(); });
    };
    // With a pause of 1 ms a round, 20000 rounds give a request at least 20 seconds before the
    // assertion below fails.
    for (int frame = 0; frame < 20000 && !allDone(); ++frame) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(allDone());
}

// The server is declared first so that it is destroyed last: the client drops its connections
// while the server is still running.
struct WebRequestTest : ::testing::Test {
    LoopbackServer server;
    WebClient client;
};

TEST_F(WebRequestTest, ASuccessGivesTheBodyAndSendsTheHeaders) {
    auto text = client.Get(server.Url("/text"), {{"user-agent", "com.example.secondlook"}});
    auto bytes = client.Get(server.Url("/bytes"), {});
    auto moved = client.Get(server.Url("/moved"), {});
    // Requests count as active from Get on, before any Poll.
    EXPECT_EQ(client.activeCount(), 3u);
    PollUntilDone(client, {text, bytes, moved});

    EXPECT_EQ(text->result(), Result::Success) << text->error();
    EXPECT_EQ(text->responseCode(), 200);
    EXPECT_EQ(text->text(), "342");
    EXPECT_EQ(server.userAgent(), "com.example.secondlook");

    ASSERT_EQ(bytes->result(), Result::Success) << bytes->error();
    ASSERT_EQ(bytes->bytes().size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(bytes->bytes()[static_cast<std::size_t>(i)], i);

    EXPECT_EQ(moved->result(), Result::Success) << moved->error();
    // The redirect leads to "/bytes" on the same host, so following it must give the same body as
    // asking directly.
    EXPECT_EQ(moved->bytes(), bytes->bytes());
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(WebRequestTest, FailuresAreSortedIntoProtocolAndConnectionErrors) {
    // The code is that of the last answer received, even when the request as a whole failed: 200
    // for a body that broke off or grew too long, 302 for a redirect not followed, 0 when no
    // answer came at all.
    const struct {
        const char* name;
        std::string url;
        Result result;
        long code;
    } cases[] = {
        {"not found", server.Url("/diff/levels/json/999.json"), Result::ProtocolError, 404},
        {"server busy", server.Url("/busy"), Result::ProtocolError, 503},
        {"body cut short", server.Url("/cut"), Result::ConnectionError, 200},
        {"nobody listening",
         "http://127.0.0.1:" + std::to_string(testing_support::FreeLoopbackPort()) + "/x",
         Result::ConnectionError, 0},
        {"not a web address", "file:///etc/hostname", Result::ConnectionError, 0},
        {"redirected to a file", server.Url("/to-file"), Result::ConnectionError, 302},
        {"redirected to ftp", server.Url("/to-ftp"), Result::ConnectionError, 302},
        {"body past the bound, announced", server.Url("/huge"), Result::ConnectionError, 200},
        {"body past the bound, streamed", server.Url("/huge-unannounced"), Result::ConnectionError,
         200},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    // Started in the order of the table, so requests[i] belongs to cases[i].
    for (const auto& c : cases) requests.push_back(client.Get(c.url, {}));
    PollUntilDone(client, requests);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(requests[i]->result(), cases[i].result) << requests[i]->error();
        EXPECT_EQ(requests[i]->responseCode(), cases[i].code);
        EXPECT_FALSE(requests[i]->error().empty());
    }
    // An error answer still delivers its body. Index 1 is the busy server and 7 onward the two
    // oversized bodies, so a row inserted above them shifts these numbers.
    EXPECT_EQ(requests[1]->text(), "try later");
    for (std::size_t i = 7; i < std::size(cases); ++i)
        EXPECT_LE(requests[i]->bytes().size(), WebRequest::kMaxBodyBytes) << cases[i].name;
}

// Content from another host would be stored as a level's; a redirect within the content
// host is how a host moves its files.
TEST_F(WebRequestTest, ARedirectToAnotherHostIsRefusedBeforeItsRequest) {
    auto elsewhere = client.Get(server.Url("/to-other-host"), {});
    auto within = client.Get(server.Url("/moved"), {});
    PollUntilDone(client, {elsewhere, within});
    EXPECT_EQ(elsewhere->result(), Result::ConnectionError);
    // Code 302 with an empty body means the request stopped at the redirect itself; following it
    // would have brought 200 and the bytes.
    EXPECT_EQ(elsewhere->responseCode(), 302);
    EXPECT_TRUE(elsewhere->bytes().empty());
    EXPECT_EQ(within->result(), Result::Success);
}

// The limits are the game's own in its run; a test's are seconds, so a machine's speed
// cannot make either answer pass: one server never gets past a few bytes a second, the
// other never ends.
TEST_F(WebRequestTest, ASlowOrNeverEndingBodyEndsAtItsLimits) {
    // The trickle of 2 bytes a second is below 100 and breaks the low-speed rule after a second.
    // The steady 2000 a second never does, so only the overall limit of 3 seconds can end it.
    client.SetLimits({.overallSeconds = 3, .lowSpeedBytesPerSecond = 100, .lowSpeedSeconds = 1});
    // The quick one first: one connection carries a host's requests in turn, and a request
    // waiting for it counts its time from its start.
    auto quick = client.Get(server.Url("/bytes"), {});
    auto trickled = client.Get(server.Url("/two-bytes-a-second"), {});
    auto endless = client.Get(server.Url("/steady-never-ending"), {});
    PollUntilDone(client, {trickled, endless, quick});
    EXPECT_EQ(trickled->result(), Result::ConnectionError) << trickled->error();
    EXPECT_EQ(endless->result(), Result::ConnectionError) << endless->error();
    // Its wait for the shared connection uses up part of the 3 seconds, but 1000 bytes take only
    // about half a second at its rate.
    EXPECT_GT(endless->bytes().size(), 1000u);  // it was going, just not ending
    EXPECT_EQ(quick->result(), Result::Success);
}

TEST_F(WebRequestTest, AHeaderWithALineBreakIsRefused) {
    // CR LF ends a header line, so this value would send a second header of its own. The request
    // is refused within Get: the result is there without a Poll and nothing counts as active.
    auto request = client.Get(server.Url("/text"), {{"user-agent", "x\r\nX-Injected: 1"}});
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(WebRequestTest, AbortEndsTheTransferAndClosingTheClientEndsTheRest) {
    auto aborted = client.Get(server.Url("/text"), {});
    auto kept = client.Get(server.Url("/bytes"), {});
    // Takes effect at once: the result is set and the count falls from 2 to 1 before any Poll.
    aborted->Abort();
    EXPECT_EQ(aborted->result(), Result::ConnectionError);
    EXPECT_EQ(client.activeCount(), 1u);
    aborted->Abort();  // twice is harmless
    PollUntilDone(client, {kept});
    EXPECT_EQ(kept->result(), Result::Success);
    EXPECT_TRUE(aborted->bytes().empty());

    std::shared_ptr<WebRequest> orphan;
    {
        // The request outlives its client through the shared pointer. Closing the client must
        // settle it, or its holder would wait for an answer that nobody can deliver.
        WebClient shortLived;
        orphan = shortLived.Get(server.Url("/text"), {});
        shortLived.Poll();
    }
    EXPECT_EQ(orphan->result(), Result::ConnectionError);
    orphan->Abort();  // its client is gone: nothing to do
}

TEST_F(WebRequestTest, ATransferCompletesWhileNoFrameRunsAndIsSeenAtTheNextPoll) {
    auto request = client.Get(server.Url("/text"), {});
    // The answer waited for here is separate from what the request shows: the next Poll is what
    // publishes it.
    const WebRequest::Answer& answer = request->WaitForAnswer();  // no Poll meanwhile
    EXPECT_EQ(answer.result, Result::Success) << answer.error;
    EXPECT_EQ(std::string(answer.body.begin(), answer.body.end()), "342");
    // Within a frame nothing changes under the game: it sees the answer at the next one.
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(request->bytes().empty());
    client.Poll();
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->text(), "342");
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(WebRequestTest, RequestsToOneHostShareOneConnection) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 4; ++i) requests.push_back(client.Get(server.Url("/port"), {}));
    EXPECT_EQ(client.activeCount(), 4u);  // all out at once
    PollUntilDone(client, requests);
    for (const auto& request : requests) {
        ASSERT_EQ(request->result(), Result::Success) << request->error();
        // "/port" answers with the client's own port, so equal texts mean that the requests came
        // over the same connection.
        EXPECT_EQ(request->text(), requests[0]->text());
    }
    // Kept alive for the next ones too.
    auto later = client.Get(server.Url("/port"), {});
    PollUntilDone(client, {later});
    EXPECT_EQ(later->text(), requests[0]->text());
}

TEST(WebRequestEngineTest, TheEngineHandsAnAnswerToTheGameAtTheNextFrame) {
    LoopbackServer server;
    testing_support::HeadlessEngine h;
    // No client is named here: the static Get uses the running engine's, and RunFrame does the
    // polling.
    auto request = WebRequest::Get(server.Url("/text"), {{"user-agent", "com.example.game"}});
    request->WaitForAnswer();
    EXPECT_FALSE(request->IsDone());
    h.engine.RunFrame();
    EXPECT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(request->text(), "342");
    EXPECT_EQ(server.userAgent(), "com.example.game");
}

}  // namespace
