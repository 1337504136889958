// The download queue against a hostile server of this test's own on loopback: level 21's
// files are served whole, but for one file, which gets what such a server sends. Whatever
// it is, nothing of it may reach the disk: the other three files arrive whole, the hostile
// one's place stays empty, no half-written file stays behind, and prefs.json stays small.
// The table printed at the end is what each case left on disk.
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/io/WebRequest.h"
#include "tests/engine/media/HandMadePng.h"
#include "tests/game/level/DownloadFixture.h"

namespace download_test {
namespace {

using game::kDifferenceDataFile;
using game::kLevelFiles;
using game::kOverlayFile;
using game::kPictureFile;
using game::kThumbnailFile;
namespace fs = std::filesystem;

// What the server does for the hostile file, given the server's own port (for redirects).
using Hostile = std::function<void(httplib::Response&, int port)>;

class HostileServer {
public:
    HostileServer(const testing_support::SampleContent& content, std::string hostilePath,
                  Hostile hostile)
        : hostilePath_(std::move(hostilePath)), hostile_(std::move(hostile)) {
        server_.Get(".*", [this, &content](const httplib::Request& req, httplib::Response& res) {
            if (req.path == hostilePath_) return hostile_(res, port_);
            if (req.path == "/diff/max_level") return res.set_content("100", "text/plain");
            const std::string prefix = "/diff/levels/";
            if (!req.path.starts_with(prefix)) {
                res.status = 404;
                return;
            }
            const engine::Bytes served = content.Served(req.path.substr(prefix.size()));
            res.set_content(std::string(served.begin(), served.end()), "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HostileServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

private:
    httplib::Server server_;
    std::string hostilePath_;
    Hostile hostile_;
    int port_ = 0;
    std::thread thread_;
};

Hostile Body(std::string body, std::string type = "application/octet-stream") {
    return [body = std::move(body), type = std::move(type)](httplib::Response& res, int) {
        res.set_content(body, type);
    };
}

Hostile Redirect(std::string to) {
    return [to = std::move(to)](httplib::Response& res, int port) {
        std::string target = to;
        if (const auto at = target.find("PORT"); at != std::string::npos)
            target.replace(at, 4, std::to_string(port));
        res.set_redirect(target);
    };
}

// A byte every half second, for at most a minute (or until the client goes).
Hostile Trickle() {
    return [](httplib::Response& res, int) {
        res.set_chunked_content_provider(
            "image/jpeg", [sent = 0](std::size_t, httplib::DataSink& sink) mutable {
                if (sent++ > 120) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return sink.write("x", 1);
            });
    };
}

std::string Differences(int count) {
    std::string data = R"({"data": [)";
    for (int i = 0; i < count; ++i)
        data += std::string(i ? "," : "") + R"({"x": 100, "y": 100, "r": 40})";
    return data + "]}";
}

class HostileServerTest : public DownloadTest {};

TEST_F(HostileServerTest, NothingAHostileServerSendsReachesTheDisk) {
    content.AddLevel(21);
    const engine::Bytes photo = content.Served("jpg/21.jpg");
    engine::Bytes huge = content.Served("png/21.png");  // a 20000 x 20000 overlay's header
    handmade::PutBigEndian(huge, 16, 20000, 4);
    handmade::PutBigEndian(huge, 20, 20000, 4);
    handmade::MendCrc(huge, handmade::ChunkAt(huge, "IHDR"));
    const struct {
        const char* name;
        const game::LevelFile& file;
        Hostile hostile;
    } cases[] = {
        {"a body past the 32 MB bound", kPictureFile,
         Body(std::string(engine::WebRequest::kMaxBodyBytes + 1, '\xff'))},
        {"a redirect to file://", kDifferenceDataFile, Redirect("file:///etc/hostname")},
        {"a redirect to another host", kDifferenceDataFile,
         Redirect("http://localhost:PORT/diff/levels/json/21.json")},
        // As JSON the server sends it gzipped (the game accepts that): some 40 KB that
        // inflate to 40 MB.
        {"a gzip bomb", kDifferenceDataFile, Body(std::string(40u << 20, ' '), "application/json")},
        {"an HTML page", kDifferenceDataFile, Body("<html><body>Sign in</body></html>")},
        {"a NaN radius", kDifferenceDataFile, Body(R"({"data": [{"x": 1, "y": 2, "r": NaN}]})")},
        {"5000 differences", kDifferenceDataFile, Body(Differences(5000))},
        {"100k-deep nesting", kDifferenceDataFile,
         Body(std::string(100000, '[') + std::string(100000, ']'))},
        {"20 MB of junk in a real file", kDifferenceDataFile,
         Body(R"({"data": [{"x": 100, "y": 100, "r": 40}], "junk": ")" +
              std::string(20u << 20, 'j') + "\"}")},
        {"a 20000 x 20000 PNG header", kOverlayFile, Body(std::string(huge.begin(), huge.end()))},
        {"a JPEG cut in half", kPictureFile,
         Body(std::string(photo.begin(), photo.begin() + static_cast<long>(photo.size() / 2)))},
        {"2 bytes a second", kThumbnailFile, Trickle()},
    };
    std::string table = "| case | file | on disk after |\n|---|---|---|\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data.path());
        fs::create_directories(data.path());
        HostileServer hostile(content, LevelPath(c.file, 21), c.hostile);
        port = hostile.port();
        Launch();
        // The game's limits are minutes; the trickle is refused in seconds here.
        engine().web().SetLimits(
            {.overallSeconds = 20, .lowSpeedBytesPerSecond = 100, .lowSpeedSeconds = 2});
        downloads().AddJob(21);
        // The pass ends with the three good files and the hostile one's pause begun.
        ASSERT_TRUE(RunUntil(
            [&] { return downloads().FilesArrived(21) == 3 && !game::StaticData::downloading; }));
        EXPECT_FALSE(fs::exists(data.path() / c.file.DiskPath(21)));
        std::string files;
        for (const auto& f : kLevelFiles) {
            const fs::path path = data.path() / f.DiskPath(21);
            if (f.index != c.file.index) {
                EXPECT_TRUE(OnDiskAsServed(f, 21)) << f.request;
            }
            files += std::string(files.empty() ? "" : ", ") + f.DiskPath(21) +
                     (fs::exists(path) ? " whole" : " absent");
        }
        int leftovers = 0;
        for (const auto& entry : fs::recursive_directory_iterator(data.path()))
            leftovers += entry.path().filename().string().find(".tmp.") != std::string::npos;
        EXPECT_EQ(leftovers, 0);
        RunSeconds(0.1);
        const auto prefs = fs::file_size(data.path() / "prefs.json");
        EXPECT_LT(prefs, 16u * 1024);
        EXPECT_EQ(StoredOnDisk("cachequeue"), R"({"ids":[21]})");
        table += std::string("| ") + c.name + " | " + std::string(c.file.request) + " | " + files +
                 "; prefs.json " + std::to_string(prefs) + " B |\n";
        Close();
    }
    std::fputs(table.c_str(), stderr);
}

}  // namespace
}  // namespace download_test
