// The download queue against Debian's nginx serving the content tree as static files, as a
// content host or CDN would: over HTTP, and over HTTPS (HTTP/2) with a certificate from an
// authority the test makes. The same levels arrive whole, the highest level is read, and
// the files of the queue come over one kept connection.
#include <set>

#include "tests/game/level/DownloadFixture.h"
#include "tests/support/Nginx.h"

namespace download_test {
namespace {

using game::kLevelFiles;
using game::StaticData;

class DownloadNginxTest : public DownloadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DownloadNginxTest, LevelsArriveWholeOverOneKeptConnection) {
    const bool https = GetParam();
    content.AddLevels(21, 24);
    content.SetMaxLevel("250");
    testing_support::Nginx nginx(content.root(), https);
    ASSERT_TRUE(nginx.running()) << "nginx did not start";
    baseAddress = nginx.url();
    if (https) authorities = nginx.authority();
    StoreBeforeLaunch({{"cachequeue", R"({"ids":[21,22,23,24]})"}});
    Launch();
    ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));
    EXPECT_EQ(StaticData::maxLevel, 250);
    for (int id = 21; id <= 24; ++id)
        for (const auto& file : kLevelFiles) EXPECT_TRUE(OnDiskAsServed(file, id)) << id;

    std::set<long> connections;
    int levelFiles = 0;
    for (const auto& r : nginx.Requests())
        if (r.path.starts_with("/diff/levels/")) {
            EXPECT_EQ(r.status, 200) << r.path;
            connections.insert(r.connection);
            ++levelFiles;
        }
    EXPECT_EQ(levelFiles, 16);
    EXPECT_EQ(connections.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Served, DownloadNginxTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Https" : "Http"; });

}  // namespace
}  // namespace download_test
